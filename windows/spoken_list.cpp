/*
 * Keeps a list view's accessible name in step with its row count and tells a screen reader about
 * the current entry. The event filter sees focus and key events before the view does, so it only
 * queues a call and lets the event through. Both telling methods then check again that a reader
 * listens, an entry is current and the view has the focus.
 */
#include "windows/spoken_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QTimer>

#include "ui/spoken_notice.h"

namespace tambly {

SpokenList::SpokenList(QAbstractItemView* view, const QString& countText)
    : QObject(view),
      view_(view),
      countText_(countText),
      notices_(new SpokenNotices(view->parentWidget() != nullptr ? view->parentWidget() : view)) {
    view_->installEventFilter(this);
    // The connections go to the model held at this moment, so the view needs its model before this
    // constructor runs.
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &SpokenList::NameTheCount);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SpokenList::NameTheCount);
    connect(model, &QAbstractItemModel::modelReset, this, &SpokenList::NameTheCount);
    NameTheCount();
}

void SpokenList::NameTheCount() {
    view_->setAccessibleName(countText_.arg(view_->model()->rowCount()));
}

void SpokenList::SayCurrentAgain() {
    const QModelIndex current = view_->currentIndex();
    if (!reader_->Listening() || !current.isValid() || !view_->hasFocus()) return;
    notices_->Say(current.data(Qt::DisplayRole).toString());
    emit CurrentTold(current.row());
}

void SpokenList::TellCurrent() {
    const QModelIndex current = view_->currentIndex();
    if (!reader_->Listening() || !current.isValid() || !view_->hasFocus()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
    QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
    QAccessibleInterface* entry =
        table != nullptr ? table->cellAt(current.row(), current.column()) : nullptr;
    if (entry == nullptr) return;
    QAccessibleEvent focus(view_, QAccessible::Focus);
    // The event names the entry as a child of the view, so the focus is told for the entry and not
    // for the whole list.
    focus.setChild(list->indexOfChild(entry));
    QAccessible::updateAccessibility(&focus);
    emit CurrentTold(current.row());
}

bool SpokenList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    if (event->type() == QEvent::FocusIn) {
        // The list sets its current entry as it takes the focus, and tells a
        // screen reader only of the list itself.
        QTimer::singleShot(0, this, &SpokenList::TellCurrent);
    } else if (event->type() == QEvent::KeyPress) {
        const int row = view_->currentIndex().row();
        // In an empty list both row and last are -1, so Down counts as staying; SayCurrentAgain
        // then returns on the invalid index.
        const int last = view_->model()->rowCount() - 1;
        bool stays = false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Home:
            case Qt::Key_PageUp:
                stays = row == 0;
                break;
            case Qt::Key_Down:
            case Qt::Key_End:
            case Qt::Key_PageDown:
                stays = row == last;
                break;
            default:
                break;
        }
        // The row is the one before the key acts: with 3 entries, Down on row 1 is a move, Down on
        // row 2 stays.
        if (stays) QTimer::singleShot(0, this, &SpokenList::SayCurrentAgain);
    }
    return false;
}

}  // namespace tambly
