#pragma once
// Boxes answered without a person: what the window said and asked is kept in
// a DialogLog the test owns (the window owns the FakeDialogs itself).

#include <QStringList>

#include "ui/dialogs.h"

namespace tambly::testing {

struct DialogLog {
    QStringList infos;
    QStringList errors;
    QStringList questions;
    bool answer = true;  // to every question: true is "ОК"
    QString typedName;   // what the player types when asked; empty takes the offer
    QStringList asked;   // the prompts of the text boxes
};

class FakeDialogs : public Dialogs {
  public:
    explicit FakeDialogs(DialogLog& log) : log_(log) {}

    void ShowInfo(QWidget*, const QString& text) override { log_.infos.append(text); }
    void ShowError(QWidget*, const QString& text) override { log_.errors.append(text); }
    bool Confirm(QWidget*, const QString& text) override {
        log_.questions.append(text);
        return log_.answer;
    }
    // The player types `typedName`, or takes the offered text.
    QString AskText(QWidget*, const QString&, const QString& prompt,
                    const QString& initial) override {
        log_.asked.append(prompt);
        return log_.typedName.isEmpty() ? initial : log_.typedName;
    }

  private:
    DialogLog& log_;
};

}  // namespace tambly::testing
