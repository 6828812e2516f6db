#include "program/desktop_identity.h"

#include <QApplication>
#include <QIcon>
#include <QWindow>

#include "program/language.h"
#include "storage/app_paths.h"
#include "ui/game_texts.h"
#include "ui/scaled_art.h"

namespace tambly {

namespace {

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
    // Before anything is named or shown: every text from here on, Qt's own
    // included, is in the player's language.
    InstallCatalogues(PlayersLanguage());
    // The name, not the display name: Qt would append a display name to every
    // window's caption.
    QCoreApplication::setApplicationName(GameTexts::Title());
    QGuiApplication::setDesktopFileName(QLatin1String(kAppId));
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
