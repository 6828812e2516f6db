#pragma once
// What the game asks or tells the player in a modal box. The windows talk to
// this interface only, so a test can answer without a person and the program
// entry decides which boxes the player sees.

#include <QString>

class QWidget;

namespace tambly {

class Dialogs {
  public:
    virtual ~Dialogs();

    // Each box stands over `parent` (the window that asks).
    // Information: one button "ОК".
    virtual void ShowInfo(QWidget* parent, const QString& text) = 0;
    // Something went wrong: the error text, one button "ОК".
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A question with "ОК" and "Отмена"; true for "ОК" only.
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // A one-line answer; `initial` comes back when the player cancels.
    virtual QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& initial) = 0;
};

}  // namespace tambly
