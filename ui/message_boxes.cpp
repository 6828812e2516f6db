#include "ui/message_boxes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tambly {

namespace {

// The buttons are named by the game, not by Qt's standard buttons, so the
// Russian reads exactly as the game has always written it.
QString OkText() {
    return QCoreApplication::translate("tambly::MessageBoxes", "ОК");
}

QString CancelText() {
    return QCoreApplication::translate("tambly::MessageBoxes", "Отмена");
}

// The game's texts break lines with a lone carriage return.
QString WithLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, bool withCancel) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), WithLineBreaks(text),
                    QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(OkText(), QMessageBox::AcceptRole);
    if (withCancel) {
        QPushButton* cancel = box.addButton(CancelText(), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? 1 : 0;
}

}  // namespace

void ShowInfoBox(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::Information, text, false);
}

void ShowErrorMessage(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::Critical, text, false);
}

bool AskConfirmation(QWidget* parent, const QString& text) {
    return RunBox(parent, QMessageBox::Question, text, true) == 1;
}

QString AskText(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& initial) {
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(WithLineBreaks(prompt), &dialog);
    auto* field = new QLineEdit(initial, &dialog);
    field->setObjectName(QStringLiteral("NameField"));
    field->setMaxLength(255);
    field->selectAll();
    label->setBuddy(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(OkText(), QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelText(), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    dialog.setFixedWidth(qMax(dialog.sizeHint().width(), 300));
    return dialog.exec() == QDialog::Accepted ? field->text() : initial;
}

Dialogs::~Dialogs() = default;

void MessageBoxDialogs::ShowInfo(QWidget* parent, const QString& text) {
    ShowInfoBox(parent, text);
}

void MessageBoxDialogs::ShowError(QWidget* parent, const QString& text) {
    ShowErrorMessage(parent, text);
}

bool MessageBoxDialogs::Confirm(QWidget* parent, const QString& text) {
    return AskConfirmation(parent, text);
}

QString MessageBoxDialogs::AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& initial) {
    return tambly::AskText(parent, caption, prompt, initial);
}

}  // namespace tambly
