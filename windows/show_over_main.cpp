#include "windows/show_over_main.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "windows/window_fit.h"

namespace tambly {

namespace {

QRect CentringArea(QWidget* mainWindow) {
    if (mainWindow != nullptr && mainWindow->isVisible()) {
        return mainWindow->frameGeometry();
    }
    QScreen* screen =
        mainWindow != nullptr ? mainWindow->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The available area of the screen under the centre of `area`: a window
// centred over a main window near the screen's edge would stick out of it.
QRect ScreenAreaAround(const QRect& area) {
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void CentreFrame(QWidget* window, const QRect& area) {
    const QSize outer = window->frameGeometry().size();
    const QRect centred(area.center() - QPoint(outer.width() / 2, outer.height() / 2), outer);
    window->move(MovedInside(centred, ScreenAreaAround(area)).topLeft());
}

}  // namespace

void ShowCentredOver(QWidget* window, QWidget* mainWindow) {
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    const QRect area = CentringArea(mainWindow);
    if (!area.isValid()) {
        window->show();
        return;
    }
    // Before the first showing the frame is not known and we centre the bare
    // window; once the window system has put its frame round it, centre again.
    CentreFrame(window, area);
    const QSize guessed = window->frameGeometry().size();
    window->show();
    if (window->frameGeometry().size() != guessed) {
        CentreFrame(window, area);
    }
}

}  // namespace tambly
