#pragma once
// The game's boxes, until the program is ended by a signal or by the end of
// the desktop session. Nobody is there to answer then, and the session
// manager or whoever sent the signal will not wait for a click: what would
// have been a box goes to standard error, questions are answered "Отмена",
// and the program's exit status tells that something could not be written.

#include <QString>
#include <memory>

#include "ui/dialogs.h"

namespace tambly {

class EndDialogs : public Dialogs {
  public:
    // `boxes` shows the boxes while a person plays; it must outlive this.
    explicit EndDialogs(Dialogs& boxes) : boxes_(boxes) {}

    // From now on nothing waits for a person.
    void EndWithoutAPerson() { unattended_ = true; }
    // Whether an error was reported since EndWithoutAPerson.
    bool ErrorsAtTheEnd() const { return errorsAtTheEnd_; }

    void ShowInfo(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                    const QString& initial) override;

  private:
    Dialogs& boxes_;
    bool unattended_ = false;
    bool errorsAtTheEnd_ = false;
};

}  // namespace tambly
