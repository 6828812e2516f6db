/*
 * Wraps the accessible interface Qt builds for a line edit in one that passes calls on to it and
 * changes only the bounds of the attribute run. A factory registered with Qt makes the wrapper
 * when Qt is asked for the interface of a field; to get the inner interface it asks Qt again, with
 * a flag that makes the factory step aside. The wrapper holds no text, cursor or selection of its
 * own, so edits made through it reach the widget itself. Registration affects fields whose
 * interface has not been made yet, so it has to come before that first query.
 */
#include "ui/line_edit_runs.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>

namespace tambly {

namespace {

// Qt's own interface of a line edit, with whole-text runs. Qt's interface is
// made by Qt's factory and kept in Qt's cache under the same field, which
// hands this one out from then on; this one lets Qt's go with itself.
class OneRunLineEdit : public QAccessibleInterface, public QAccessibleTextInterface {
  public:
    explicit OneRunLineEdit(QAccessibleInterface* qt) : qt_(qt), qtId_(QAccessible::uniqueId(qt)) {}
    // Qt's cache owns the inner interface, so it is released there by its id; a plain delete would
    // leave the cache holding a dead pointer.
    ~OneRunLineEdit() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return qt_->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    // Callers reach the text functions through this cast, so it must answer with this object or
    // they would get Qt's runs. The cast to the text base comes first because the result is a void
    // pointer and the second base lies at another address. Other interfaces, such as the one for
    // editing, are Qt's own.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && qt_->textInterface() != nullptr)
            return static_cast<QAccessibleTextInterface*>(this);
        return qt_->interface_cast(type);
    }

    // The text, read through Qt's own interface.
    void selection(int index, int* start, int* end) const override {
        Text()->selection(index, start, end);
    }
    int selectionCount() const override { return Text()->selectionCount(); }
    void addSelection(int start, int end) override { Text()->addSelection(start, end); }
    void removeSelection(int index) override { Text()->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        Text()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return Text()->cursorPosition(); }
    void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Text()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return Text()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return Text()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return Text()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return Text()->characterCount(); }
    QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }

    // A line edit's text has no attributes: one run from its start to its end.
    QString attributes(int offset, int* start, int* end) const override {
        const QString none = Text()->attributes(offset, start, end);
        *start = 0;
        *end = Text()->characterCount();
        return none;
    }

  private:
    // Not checked for null: the cast above offers this object as a text interface only when Qt's
    // has one.
    QAccessibleTextInterface* Text() const { return qt_->textInterface(); }

    QAccessibleInterface* qt_;
    QAccessible::Id qtId_;
};

// True while the factory waits for Qt's own interface.
bool making = false;

QAccessibleInterface* MakeOneRunLineEdit(const QString& className, QObject* object) {
    if (making || className != QLatin1String("QLineEdit") ||
        qobject_cast<QLineEdit*>(object) == nullptr)
        return nullptr;
    making = true;
    // This query runs the installed factories again, this one included; without the flag it would
    // call itself without end. Returning null there lets Qt go on to its own factory.
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    making = false;
    return qt != nullptr ? new OneRunLineEdit(qt) : nullptr;
}

}  // namespace

void ReportLineEditTextAsOneRun() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The flag above keeps this to one registration, though AskText calls the function for every
    // dialog.
    QAccessible::installFactory(MakeOneRunLineEdit);
}

}  // namespace tambly
