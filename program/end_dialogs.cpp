#include "program/end_dialogs.h"

#include <cstdio>

namespace tambly {

namespace {

void ToStandardError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Passes everything on to one EndDialogs.
class SharedDialogs : public Dialogs {
  public:
    explicit SharedDialogs(Dialogs& to) : to_(to) {}
    void ShowInfo(QWidget* parent, const QString& text) override { to_.ShowInfo(parent, text); }
    void ShowError(QWidget* parent, const QString& text) override { to_.ShowError(parent, text); }
    bool Confirm(QWidget* parent, const QString& text) override {
        return to_.Confirm(parent, text);
    }
    QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                    const QString& initial) override {
        return to_.AskText(parent, caption, prompt, initial);
    }

  private:
    Dialogs& to_;
};

}  // namespace

std::unique_ptr<Dialogs> EndDialogs::Share() {
    return std::make_unique<SharedDialogs>(*this);
}

void EndDialogs::ShowInfo(QWidget* parent, const QString& text) {
    if (unattended_) {
        ToStandardError(text);
        return;
    }
    boxes_.ShowInfo(parent, text);
}

void EndDialogs::ShowError(QWidget* parent, const QString& text) {
    if (unattended_) {
        errorsAtTheEnd_ = true;
        ToStandardError(text);
        return;
    }
    boxes_.ShowError(parent, text);
}

bool EndDialogs::Confirm(QWidget* parent, const QString& text) {
    return unattended_ ? false : boxes_.Confirm(parent, text);
}

QString EndDialogs::AskText(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& initial) {
    return unattended_ ? initial : boxes_.AskText(parent, caption, prompt, initial);
}

}  // namespace tambly
