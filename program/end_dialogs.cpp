/*
 * Forwards each box to the wrapped dialogs until the unattended flag is set, then returns at once
 * without showing one.
 */
#include "program/end_dialogs.h"

#include <cstdio>

namespace tambly {

namespace {

void ToStandardError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

void EndDialogs::ShowInfo(QWidget* parent, const QString& text) {
    if (unattended_) {
        ToStandardError(text);
        return;
    }
    boxes_.ShowInfo(parent, text);
}

void EndDialogs::ShowError(QWidget* parent, const QString& text) {
    if (unattended_) {
        // Errors shown to a person are not counted; RunMessageLoop reads this after its last
        // writes and turns status 0 into 1.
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
    // Unattended, the caller gets its own `initial` back unchanged.
    return unattended_ ? initial : boxes_.AskText(parent, caption, prompt, initial);
}

}  // namespace tambly
