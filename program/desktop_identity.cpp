#include "program/desktop_identity.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWindow>

#include "storage/app_paths.h"
#include "ui/scaled_art.h"

namespace tambly {

namespace {

// Qt's texts (the line edit's context menu, standard dialogs) follow the game's
// language, not the system's: the game speaks Russian everywhere. "qt_ru" pulls
// in the catalogues of the Qt modules it names (qtbase_ru, qtmultimedia_ru).
void LoadQtRussian() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qt_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;  // without the catalogues Qt's texts stay English
    }
}

// Qt on X11 takes the window class from the application name once, when its first
// window is made, and keeps it for every later window. The name must be the
// Cyrillic title (message boxes show it), but a window class is ASCII: so the
// first window is made while the name is still the application id.
void SetWindowClass() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const QString title = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QLatin1String(kAppId));
    {
        QWindow probe;
        probe.create();
    }
    QCoreApplication::setApplicationName(title);
}

}  // namespace

void SetUpDesktopIdentity() {
    // The name, not the display name: Qt would append a display name to every
    // window's caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(kTitle));
    QGuiApplication::setDesktopFileName(QLatin1String(kAppId));
    LoadQtRussian();
}

void SetUpWindowIdentity() {
    SetWindowClass();
    // The window icon goes to the X server as raw pixels with the first window;
    // a 128 and a 256 pixel one (320 KiB) made that window come some 10 ms later.
    // Window lists and switchers show up to 64 pixels; larger views take the
    // installed icon of the desktop entry.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(ReadArt(QStringLiteral(":/icons/%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}

}  // namespace tambly
