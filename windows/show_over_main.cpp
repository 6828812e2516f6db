#include "windows/show_over_main.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace tambly {

namespace {

QRect CentringArea(QWidget* mainWindow) {
    if (mainWindow != nullptr && mainWindow->isVisible()) {
        return mainWindow->frameGeometry();
    }
    QScreen* screen = mainWindow != nullptr ? mainWindow->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void CentreFrame(QWidget* window, const QRect& area) {
    const QSize outer = window->frameGeometry().size();
    window->move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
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
