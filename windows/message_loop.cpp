#include "windows/message_loop.h"

#include <QCoreApplication>
#include <QObject>

#include "windows/main_window.h"
#include "windows/records_form.h"

namespace tambly {

int RunMessageLoop(TForm1& mainWindow, TForm3& records) {
    // exit(), not quit(): quit() first asks every window to close, and the
    // records window refuses while its file cannot be written, which would
    // leave the program running with no main window.
    const QMetaObject::Connection ending =
        QObject::connect(&mainWindow, &TForm1::Closed, qApp, [] { QCoreApplication::exit(0); });
    const int result = QCoreApplication::exec();
    QObject::disconnect(ending);
    mainWindow.FormDestroy();
    records.WriteUnwrittenRecords();
    return result;
}

}  // namespace tambly
