#include "program/message_loop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>

#include "program/end_dialogs.h"
#include "program/end_signals.h"
#include "windows/main_window.h"
#include "windows/records_form.h"

namespace tambly {

int RunMessageLoop(TForm1& mainWindow, TForm3& records, EndDialogs* dialogs) {
    const auto nobodyWatches = [dialogs] {
        if (dialogs != nullptr) dialogs->EndWithoutAPerson();
    };
    bool endWritten = false;
    const auto writeEnd = [&] {
        if (endWritten) return;
        endWritten = true;
        mainWindow.FormDestroy();
        records.WriteUnwrittenRecords();
    };
    // exit(), not quit(): quit() first asks every window to close, and the
    // records window refuses while its file cannot be written, which would
    // leave the program running with no main window.
    const QMetaObject::Connection ending =
        QObject::connect(&mainWindow, &TForm1::Closed, qApp, [] { QCoreApplication::exit(0); });
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::EndRequested, qApp, [&] {
        nobodyWatches();
        QCoreApplication::exit(0);
    });
    // The session manager may end the process as soon as this returns, so the
    // files are written here and now, not after the loop.
    QMetaObject::Connection sessionEnd;
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        sessionEnd = QObject::connect(gui, &QGuiApplication::commitDataRequest, qApp, [&] {
            nobodyWatches();
            writeEnd();
            QCoreApplication::exit(0);
        });
    }
    const int result = QCoreApplication::exec();
    QObject::disconnect(ending);
    QObject::disconnect(sessionEnd);
    writeEnd();
    if (endSignals.Received() != 0) return 128 + endSignals.Received();
    return result == 0 && dialogs != nullptr && dialogs->ErrorsAtTheEnd() ? 1 : result;
}

}  // namespace tambly
