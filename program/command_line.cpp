#include "program/command_line.h"

#include <unistd.h>

#include <QList>
#include <QString>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app_identity.h"
#include "program/language.h"

namespace tambly {

namespace {

// The texts are the catalogue's, translated through a catalogue of their own
// here: the command line is answered before the application object exists.
constexpr char kContext[] = "tambly::CommandLine";

const char* const kUsage =
    QT_TRANSLATE_NOOP("tambly::CommandLine", "Использование: tambly [-h | --help | --version]\n\n");
// Follows the title.
const char* const kHelp =
    QT_TRANSLATE_NOOP("tambly::CommandLine",
                      " — головоломка с цифрами. Зачёркивайте пары соседних цифр,\n"
                      "равных или дающих в сумме десять; когда ходов не осталось, «Переписать»\n"
                      "выписывает оставшиеся цифры заново. Цель — очистить поле за как можно\n"
                      "меньшее число строк.\n"
                      "\n"
                      "  -h, --help показать эту справку и выйти\n"
                      "  --version  показать версию и выйти\n"
                      "\n"
                      "Другие аргументы не учитываются.\n");

const char* const kLicence =
    QT_TRANSLATE_NOOP("tambly::CommandLine",
                      "\n"
                      "Лицензия GPL-3.0-or-later: это свободная программа, её можно изменять\n"
                      "и распространять. Гарантии нет в той мере, в какой это допускает закон.\n");

const char* const kNoDisplay =
    QT_TRANSLATE_NOOP("tambly::CommandLine",
                      "Тамбли: не удаётся открыть экран. Игре нужен графический сеанс (X11 или\n"
                      "Wayland); запустите её из него.\n");

// A text in the player's language, as UTF-8.
QByteArray Said(const QTranslator* catalogue, const char* text, const char* context = kContext) {
    if (catalogue != nullptr) {
        const QString translated = catalogue->translate(context, text);
        if (!translated.isEmpty()) return translated.toUtf8();
    }
    return QByteArray(text);
}

// The no-display message, made before the application object: it is written
// from within Qt's fatal message, where nothing more should be made.
QByteArray noDisplayText;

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
        const ssize_t written =
            ::write(STDERR_FILENO, noDisplayText.constData(), noDisplayText.size());
        static_cast<void>(written);
        std::_Exit(1);
    }
    heldMessages->append(
        {type, context.file, context.line, context.function, context.category, text});
}

// The pieces of a text in order; a text that did not reach its reader (a
// closed pipe, a full disk) is a failure.
int Print(std::initializer_list<QByteArray> pieces) {
    bool written = true;
    for (const QByteArray& piece : pieces)
        written = written && std::fputs(piece.constData(), stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (!help && std::strcmp(argv[i], "--version") != 0) continue;
        const std::unique_ptr<QTranslator> catalogue = GameCatalogue(PlayersLanguage());
        // The title, as the windows show it: the name in the player's language
        // (the game's texts hold it as "Тамбли", the identity's own name).
        const QByteArray title =
            Said(catalogue.get(), kGameName, "tambly::GameTexts") + ' ' + kVersionLabel;
        if (help)
            return Print({Said(catalogue.get(), kUsage), title, Said(catalogue.get(), kHelp)});
        return Print({title, Said(catalogue.get(), kLicence)});
    }
    return std::nullopt;
}

std::unique_ptr<QApplication> StartApplication(int& argc, char* argv[]) {
    {
        const std::unique_ptr<QTranslator> catalogue = GameCatalogue(PlayersLanguage());
        noDisplayText = Said(catalogue.get(), kNoDisplay);
    }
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
