/*
 * Keeps caption labels out of a screen reader's reading while they stay on the screen. The first
 * CaptionLabel made installs CaptionFactory, which hands Qt's accessibility a CaptionAccessible
 * for labels of this class and reports their state as invisible.
 */
#include "windows/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tambly {

namespace {

// The caption's text as a plain label gives it, but never showing.
class CaptionAccessible : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        // The name is read from the label at each call, so a changed caption needs no update here.
        if (kind == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* CaptionFactory(const QString& className, QObject* object) {
    // className() includes the namespace, "tambly::CaptionLabel"; for another class the null
    // result lets Qt try its other factories.
    if (className != QLatin1String(CaptionLabel::staticMetaObject.className())) return nullptr;
    return new CaptionAccessible(static_cast<CaptionLabel*>(object));
}

}  // namespace

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // A function static is initialised once, so later captions do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&CaptionFactory);
        return true;
    }();
    (void)installed;
}

CaptionLabel* MakeCaptionLabel(QWidget* parent, const char* name, const QString& text, int x,
                               int y) {
    auto* label = new CaptionLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace tambly
