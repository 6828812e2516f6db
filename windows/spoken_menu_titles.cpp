#include "windows/spoken_menu_titles.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "ui/game_session.h"

namespace tambly {

namespace {

// While a key moves from one open menu to the next, focus changes reach no
// screen reader: the title's, the first item's told before its menu is on
// screen, and the window's own that Qt hands back in between. The menu tells
// its highlighted item again once it shows.
QAccessible::UpdateHandler heldOver = nullptr;

void AllButFocus(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) return;
    if (heldOver != nullptr) {
        heldOver(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&AllButFocus);
}

class FocusHeld {
  public:
    FocusHeld() { heldOver = QAccessible::installUpdateHandler(&AllButFocus); }
    ~FocusHeld() {
        QAccessible::installUpdateHandler(heldOver);
        heldOver = nullptr;
    }
    FocusHeld(const FocusHeld&) = delete;
    FocusHeld& operator=(const FocusHeld&) = delete;
};

QMenu* OpenMenu(const QMenuBar* bar) {
    QAction* active = bar->activeAction();
    QMenu* menu = active != nullptr ? active->menu() : nullptr;
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

}  // namespace

SpokenMenuTitles::SpokenMenuTitles(QMenuBar* bar, const GameSession& session)
    : QObject(bar), bar_(bar), session_(session) {
    bar_->installEventFilter(this);
}

bool SpokenMenuTitles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != bar_ || inside_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || OpenMenu(bar_) == nullptr ||
        !session_.ReaderListening())
        return false;
    QAction* before = bar_->activeAction();
    inside_ = true;
    {
        const FocusHeld held;
        QCoreApplication::sendEvent(bar_, event);
    }
    inside_ = false;
    QAction* after = bar_->activeAction();
    if (after != before && OpenMenu(bar_) != nullptr)
        emit TitleOpened(after->menu()->title().remove(u'&'));
    return true;
}

}  // namespace tambly
