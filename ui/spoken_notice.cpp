#include "ui/spoken_notice.h"

#include "ui/accessible_role.h"

namespace tambly {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    GiveWidgetsRole("tambly::SpokenNotice", QAccessible::Notification);
    setObjectName(QStringLiteral("SpokenNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    // Hidden until there is something to say: an empty notification found
    // while a screen reader walks the window would only be noise.
    hide();
}

void SpokenNotice::Show(const QString& text) {
    // Hidden, renamed and shown again: the showing is what a screen reader
    // speaks, and it speaks the name it finds then.
    hide();
    setAccessibleName(text);
    show();
}

SpokenNotices::SpokenNotices(QWidget* parent) : QObject(parent) {
    for (SpokenNotice*& notice : notices_) notice = new SpokenNotice(parent);
}

void SpokenNotices::Say(const QString& text) {
    notices_[next_]->Show(text);
    next_ = (next_ + 1) % notices_.size();
}

}  // namespace tambly
