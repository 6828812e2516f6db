/*
 * Answers the arguments that need no window: the first known one from the left has its fixed text
 * printed, and Print's result becomes the exit status. No value means that none was found.
 */
#include "windows/command_line.h"

#include <cstdio>
#include <cstring>

namespace tambly {

namespace {

constexpr char kHelp[] =
    "Использование: tambly [--help | --version]\n"
    "\n"
    "Тамбли 2.0 beta — головоломка с цифрами. Зачёркивайте пары соседних цифр,\n"
    "равных или дающих в сумме десять; когда ходов не осталось, «Переписать»\n"
    "выписывает оставшиеся цифры заново. Цель — очистить поле за как можно\n"
    "меньшее число строк.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n"
    "\n"
    "Другие аргументы не учитываются.\n";

constexpr char kVersion[] =
    "Тамбли 2.0 beta\n"
    "Лицензия GPL-3.0-or-later: это свободная программа, её можно изменять\n"
    "и распространять. Гарантии нет в той мере, в какой это допускает закон.\n";

// A text that did not reach its reader (a closed pipe, a full disk) is a failure.
int Print(const char* text) {
    // Output may wait in stdio's buffer, so a full disk can show up only at the flush; success
    // needs both calls.
    const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return Print(kHelp);
        if (std::strcmp(argv[i], "--version") == 0) return Print(kVersion);
    }
    return std::nullopt;
}

}  // namespace tambly
