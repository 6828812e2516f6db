// The program entry: --help and --version, the application title and desktop
// identity, the five windows created hidden in their order, and the message
// loop. The splash timer shows the main window.

#include <QApplication>
#include <optional>

#include "storage/file_io.h"
#include "storage/settings_file.h"
#include "ui/main_window.h"
#include "windows/about_form.h"
#include "windows/command_line.h"
#include "windows/desktop_identity.h"
#include "windows/help_form.h"
#include "windows/message_loop.h"
#include "windows/records_form.h"
#include "windows/splash_form.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = tambly::AnswerCommandLine(argc, argv)) return *status;
    // A save past the file-size limit must end in an error box, not end the game.
    tambly::LetOversizeWritesFail();
    QApplication app(argc, argv);
    tambly::SetUpDesktopIdentity();
    // Closing the main window ends the program even while the records, About
    // or Help window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    auto form1 = std::make_unique<tambly::TForm1>(tambly::SettingsFilePath());
    tambly::TForm2 form2([&] { return form1->ShowLogoOn(); }, [&] { form1->show(); });
    tambly::TForm3 form3(form1.get());
    tambly::TForm4 form4(form1.get());
    tambly::TForm5 form5(form1.get());

    form1->onRecordsEntry = [&](const QString& entry) { form3.AddEntry(entry); };
    form1->onShowRecords = [&] { form3.ShowRecords(); };
    form1->onShowAbout = [&] { form4.ShowAbout(); };
    form1->onShowHelp = [&] { form5.ShowHelp(); };

    return tambly::RunMessageLoop(*form1, form3);
}
