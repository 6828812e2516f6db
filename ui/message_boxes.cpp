#include "ui/message_boxes.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <memory>

#include "storage/cp1251.h"
#include "ui/fixed_size_hints.h"
#include "ui/line_edit_runs.h"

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

bool IsCyrillic(QChar c) {
    return c.script() == QChar::Script_Cyrillic;
}

// The game's texts keep the spelling they have always had, a Latin letter in
// a Russian word included ("Xотите"); a screen reader would spell that letter
// out in English. It hears the Cyrillic letter the Latin one looks like.
QString SpokenSpelling(const QString& text) {
    static const QString kLatin = QStringLiteral("ABCEHKMOPTXaceopxy");
    // The Cyrillic twins of the letters above, in the same order.
    static const QString kCyrillic = QString::fromUtf16(
        u"\u0410\u0412\u0421\u0415\u041D\u041A\u041C\u041E\u0420\u0422\u0425\u0430\u0441\u0435"
        u"\u043E\u0440\u0445\u0443");
    QString spoken = text;
    for (qsizetype i = 0; i < spoken.size(); ++i) {
        const qsizetype at = kLatin.indexOf(spoken.at(i));
        if (at < 0) continue;
        const bool before = i > 0 && IsCyrillic(text.at(i - 1));
        const bool after = i + 1 < text.size() && IsCyrillic(text.at(i + 1));
        if (before || after) spoken[i] = kCyrillic.at(at);
    }
    return spoken;
}

int RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, bool withCancel) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), WithLineBreaks(text),
                    QMessageBox::NoButton, parent);
    const QString spoken = SpokenSpelling(box.text());
    if (spoken != box.text()) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAccessibleName(spoken);
    }
    QPushButton* ok = box.addButton(OkText(), QMessageBox::AcceptRole);
    if (withCancel) {
        QPushButton* cancel = box.addButton(CancelText(), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    // Qt sizes the box to its text; a short text would leave the title bar too
    // narrow for the game's name, which the window manager then cuts.
    if (auto* row = box.findChild<QDialogButtonBox*>()) {
        row->setMinimumWidth(WholeTitleWidth(box.windowTitle()));
    }
    TellFixedSize(&box);
    box.exec();
    return box.clickedButton() == ok ? 1 : 0;
}

// The answer goes into the records file, which holds Windows-1251 only. A
// character outside it is kept out of the field as it is typed or pasted,
// and `refused` hears which, so the player sees at once what the records
// will show instead of finding a «?» there after the game.
class StorableTextValidator : public QValidator {
  public:
    StorableTextValidator(std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent), refused_(std::move(refused)) {}

    State validate(QString& input, int& pos) const override {
        QString kept;
        QString refused;
        int keptPos = pos;
        for (int i = 0; i < input.size();) {
            const char32_t c = input.at(i).isHighSurrogate() && i + 1 < input.size()
                                   ? QChar::surrogateToUcs4(input.at(i), input.at(i + 1))
                                   : input.at(i).unicode();
            const int units = c > 0xFFFF ? 2 : 1;
            if (Cp1251Holds(c)) {
                kept += input.mid(i, units);
            } else {
                refused += input.mid(i, units);
                if (i < pos) keptPos -= std::min(units, pos - i);
            }
            i += units;
        }
        if (!refused.isEmpty()) {
            input = kept;
            pos = keptPos;
            refused_(refused);
        }
        return Acceptable;
    }

  private:
    std::function<void(const QString&)> refused_;
};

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
    ReportLineEditTextAsOneRun();
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    // The field's default text and its selection would each reach a screen
    // reader while the dialog is still hidden, which then reads the name
    // once before the dialog and again in it. The dialog is read whole when
    // it shows.
    const QAccessible::UpdateHandler previousHandler =
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(WithLineBreaks(prompt), &dialog);
    auto* field = new QLineEdit(initial, &dialog);
    field->setObjectName(QStringLiteral("NameField"));
    field->setMaxLength(255);
    field->selectAll();
    label->setBuddy(field);
    // Says what the last edit kept out of the field; the next edit that keeps
    // everything clears it.
    auto* refusedNote = new QLabel(&dialog);
    refusedNote->setObjectName(QStringLiteral("RefusedNote"));
    refusedNote->setWordWrap(true);
    refusedNote->hide();
    auto refusedNow = std::make_shared<bool>(false);
    field->setValidator(new StorableTextValidator(
        [refusedNote, refusedNow](const QString& refused) {
            *refusedNow = true;
            refusedNote->setText(QCoreApplication::translate(
                                     "NameDialog", "Таблица рекордов не может сохранить «%1».")
                                     .arg(refused));
            refusedNote->show();
        },
        field));
    QObject::connect(field, &QLineEdit::textEdited, refusedNote, [refusedNote, refusedNow] {
        if (!*refusedNow) refusedNote->hide();
        *refusedNow = false;
    });
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(OkText(), QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelText(), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(refusedNote);
    layout->addWidget(buttons);
    // A fixed size that follows the note under the field as it comes and goes.
    const QMargins margins = layout->contentsMargins();
    field->setMinimumWidth(std::max({dialog.sizeHint().width(), 300, WholeTitleWidth(caption)}) -
                           margins.left() - margins.right());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TellFixedSize(&dialog);
    QAccessible::installUpdateHandler(previousHandler);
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
