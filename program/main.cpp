// The program entry: --help and --version, the application title and desktop
// identity, the paths, the game session, the windows created hidden in their
// order (the About and Help windows wait for their first showing), and the
// message loop. The splash timer shows the main window.

#include <QApplication>
#include <cstdio>
#include <optional>

#include "app_identity.h"
#include "program/command_line.h"
#include "program/desktop_identity.h"
#include "program/end_dialogs.h"
#include "program/message_loop.h"
#include "program/single_instance.h"
#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/records_merge.h"
#include "ui/game_session.h"
#include "ui/game_texts.h"
#include "ui/interface_font.h"
#include "ui/message_boxes.h"
#include "ui/sound_cues.h"
#include "windows/about_form.h"
#include "windows/help_form.h"
#include "windows/main_window.h"
#include "windows/records_form.h"
#include "windows/splash_form.h"

namespace {

// Connects the main window's `request` to `show` on a window of type Window,
// made at the first request as a child of the main window, which deletes it.
template <typename Window>
void MakeOnFirstRequest(tambly::TForm1& mainWindow, void (tambly::TForm1::*request)(),
                        void (Window::*show)()) {
    QObject::connect(&mainWindow, request, &mainWindow,
                     [&mainWindow, show, window = static_cast<Window*>(nullptr)]() mutable {
                         if (window == nullptr) window = new Window(&mainWindow);
                         (window->*show)();
                     });
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = tambly::AnswerCommandLine(argc, argv)) return *status;
    // A save past the file-size limit must end in an error box, not end the game.
    tambly::LetOversizeWritesFail();
    const std::unique_ptr<QApplication> app = tambly::StartApplication(argc, argv);
    tambly::SetUpDesktopIdentity();
    tambly::UseInterfaceFace();
    // Closing the main window ends the program even while the records, About
    // or Help window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    // Where every file of the game is, decided once for the whole run.
    const tambly::AppPaths paths(tambly::ProgramFolder());
    // One copy per data folder: a second start shows the first copy's window.
    tambly::SingleInstance instance(tambly::DataFolder(paths));
    switch (instance.Claim()) {
        case tambly::SingleInstance::Start::Alone:
            break;
        case tambly::SingleInstance::Start::AnotherRuns:
            return 0;
        case tambly::SingleInstance::Start::AnotherSilent: {
            const QString text =
                QCoreApplication::translate("tambly::Main",
                                            "%1 уже запущена с этой папкой данных, но не отвечает.")
                    .arg(tambly::GameTexts::GameName());
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
            return 1;
        }
    }
    tambly::MessageBoxDialogs boxes;
    // The boxes of every window, which the end by a signal or by the session's
    // end turns away from the screen: nobody is there to click them.
    tambly::EndDialogs dialogs(boxes);
    tambly::QtAudioOutput audio(paths.SoundModules());
    tambly::GameSession session(paths, audio, dialogs);
    QObject::connect(&audio, &tambly::QtAudioOutput::PlayFailed, &session,
                     &tambly::GameSession::ErrorOccurred);

    // The splash stands alone (no parent: its window must not follow the main
    // window's) and only talks to the main window through signals, which Qt
    // drops when either side goes. Its timer counts towards the first tick
    // from here, so the windows below are made while it runs, not before.
    tambly::TForm2 form2;
    // The main window owns the records, About and Help windows as its Qt
    // children and deletes them itself; nothing else does, so no order of
    // these lines can delete a window twice.
    auto form1 = std::make_unique<tambly::TForm1>(session, dialogs);
    form2.SetShowLogo(form1->ShowLogoOn());
    QObject::connect(form1.get(), &tambly::TForm1::ShowLogoChanged, &form2,
                     &tambly::TForm2::SetShowLogo);
    QObject::connect(&form2, &tambly::TForm2::ShowMainWindow, form1.get(), &QWidget::show);
    // The window class and icon matter only once a window shows: made while
    // the splash timer counts towards its first tick, and before the records
    // window, whose start may show an error box.
    tambly::SetUpWindowIdentity();
    auto* form3 = new tambly::TForm3(paths, dialogs, form1.get());
    // Said once, at the start: the player would otherwise learn it only from
    // the first save, and wonder where the sounds and the records went.
    if (!paths.PortableDataRefusal().isEmpty()) {
        const QString notUsed = QCoreApplication::translate(
            "Start", "Сохранённая игра, рекорды и звуки из неё не используются.");
        dialogs.ShowError(form1.get(), paths.PortableDataRefusal() + u'\n' + notUsed);
    }

    QObject::connect(&session, &tambly::GameSession::RecordsEntryAdded, form3,
                     &tambly::TForm3::AddEntry);
    QObject::connect(form1.get(), &tambly::TForm1::ShowRecordsRequested, form3,
                     &tambly::TForm3::ShowRecords);
    // Most games never open the About and Help windows: each is made when
    // the player first asks for it and then kept, hidden between showings.
    MakeOnFirstRequest<tambly::TForm4>(*form1, &tambly::TForm1::ShowAboutRequested,
                                       &tambly::TForm4::ShowAbout);
    MakeOnFirstRequest<tambly::TForm5>(*form1, &tambly::TForm1::ShowHelpRequested,
                                       &tambly::TForm5::ShowHelp);
    QObject::connect(&instance, &tambly::SingleInstance::FrontRequested, form1.get(),
                     [&form1] { tambly::BringToFront(form1.get()); });

    const int status = tambly::RunMessageLoop(*form1, *form3, &dialogs);
    // A lock file that a copy killed while it wrote the records left behind.
    tambly::TidyRecordsLock(paths.File(tambly::GameFile::Records));
    return status;
}
