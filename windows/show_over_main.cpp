#include "windows/show_over_main.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "windows/frame_extents.h"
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

// Centres `window` with its `frame` over `area`, moved the least to lie
// wholly on that screen; a window larger than the screen shrinks to fit.
void CentreFrame(QWidget* window, const QRect& area, const QMargins& frame) {
    const QRect screen = ScreenAreaAround(area);
    const QSize room = screen.size().shrunkBy(frame);
    if (screen.isValid() && (window->width() > room.width() || window->height() > room.height())) {
        window->setFixedSize(window->size().boundedTo(room));
    }
    const QSize outer = window->size().grownBy(frame);
    const QRect centred(area.center() - QPoint(outer.width() / 2, outer.height() / 2), outer);
    MoveFrameTo(window, MovedInside(centred, screen).topLeft(), frame);
}

// Runs `place` when its window is shown, between Qt's making the native
// window and mapping it.
class ShowPlacer : public QObject {
  public:
    ShowPlacer(QWidget* window, std::function<QMargins()> place)
        : QObject(window), place_(std::move(place)) {
        window->installEventFilter(this);
    }
    QMargins Frame() const { return frame_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) frame_ = place_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<QMargins()> place_;
    QMargins frame_;
};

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
        window->activateWindow();
        return;
    }
    // Placed as it is shown, before it is mapped: the window manager tells
    // the frame then, and Qt keeps a place set now. Where nobody can tell the
    // frame, centre again once framed.
    auto* placer = new ShowPlacer(window, [window, area] {
        const QMargins frame = KnownFrameMargins(window);
        CentreFrame(window, area, frame);
        return frame;
    });
    window->show();
    const QMargins frame = placer->Frame();
    delete placer;
    const QRect framed = window->frameGeometry();
    const QRect inside = window->geometry();
    const QMargins seen(inside.left() - framed.left(), inside.top() - framed.top(),
                        framed.right() - inside.right(), framed.bottom() - inside.bottom());
    if (!seen.isNull() && seen != frame) CentreFrame(window, area, seen);
    // Some window managers show a tool window without giving it the focus,
    // and then Escape would go to the main window instead of closing it.
    window->activateWindow();
}

}  // namespace tambly
