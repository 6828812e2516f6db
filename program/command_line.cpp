#include "program/command_line.h"

#include <unistd.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app_identity.h"

namespace tambly {

namespace {

// The usage line; the help text and the licence follow the title (kTitle).
constexpr char kUsage[] = "Использование: tambly [-h | --help | --version]\n\n";
constexpr char kHelp[] =
    " — головоломка с цифрами. Зачёркивайте пары соседних цифр,\n"
    "равных или дающих в сумме десять; когда ходов не осталось, «Переписать»\n"
    "выписывает оставшиеся цифры заново. Цель — очистить поле за как можно\n"
    "меньшее число строк.\n"
    "\n"
    "  -h, --help показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n"
    "\n"
    "Другие аргументы не учитываются.\n";

constexpr char kLicence[] =
    "\n"
    "Лицензия GPL-3.0-or-later: это свободная программа, её можно изменять\n"
    "и распространять. Гарантии нет в той мере, в какой это допускает закон.\n";

constexpr char kNoDisplay[] =
    "Тамбли: не удаётся открыть экран. Игре нужен графический сеанс (X11 или\n"
    "Wayland); запустите её из него.\n";

// A message Qt gave while the application object was being made, kept until it
// is known whether the display could be reached.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QList<HeldMessage>* heldMessages = nullptr;

// Qt reports a display it cannot reach through a fatal message and then aborts;
// ending here first keeps the abort, its core dump and its English text away.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const ssize_t written = ::write(STDERR_FILENO, kNoDisplay, sizeof kNoDisplay - 1);
        static_cast<void>(written);
        std::_Exit(1);
    }
    heldMessages->append(
        {type, context.file, context.line, context.function, context.category, text});
}

// The pieces of a text in order; a text that did not reach its reader (a
// closed pipe, a full disk) is a failure.
int Print(std::initializer_list<const char*> pieces) {
    bool written = true;
    for (const char* piece : pieces) written = written && std::fputs(piece, stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return Print({kUsage, kTitle, kHelp});
        }
        if (std::strcmp(argv[i], "--version") == 0) return Print({kTitle, kLicence});
    }
    return std::nullopt;
}

std::unique_ptr<QApplication> StartApplication(int& argc, char* argv[]) {
    QList<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

}  // namespace tambly
