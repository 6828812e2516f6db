#pragma once
// The game's dialogs: message boxes titled with the application title and
// Russian buttons, and the winner's name dialog. Every window of the game
// shows its boxes through these.

#include <QString>

#include "ui/dialogs.h"

class QWidget;

namespace tambly {

// Information: one button "ОК".
void ShowInfoBox(QWidget* parent, const QString& text);
// Something went wrong: the error text, one button "ОК".
void ShowErrorMessage(QWidget* parent, const QString& text);
// A question with "ОК" and "Отмена"; Cancel or closing the box means no.
bool AskConfirmation(QWidget* parent, const QString& text);
// A one-line field of at most 255 characters under a prompt; returns the text
// after "ОК" and `initial` after "Отмена" or closing. A carriage return in the
// prompt starts a new line. The answer is the winner's name, so the field
// takes only characters the records file can hold (Windows-1251): others are
// kept out as they are typed or pasted, and a line under the field says so.
QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& initial);

// The boxes above, as the dialogs the program entry hands to every window.
class MessageBoxDialogs : public Dialogs {
  public:
    void ShowInfo(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                    const QString& initial) override;
};

}  // namespace tambly
