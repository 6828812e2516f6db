// The winner's name dialog with characters the records file cannot hold
// (it keeps Windows-1251): they never reach the field, whether typed or
// pasted, and a line under the field names them, so the name the player
// confirms is the name the records will show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/message_boxes.h"

namespace tambly {
namespace {

struct NameCase {
    const char* what;
    QString typed;    // typed key by key over the selected default
    QString pasted;   // then pasted at the end
    QString name;     // what the dialog returns after "ОК"
    QString refused;  // what the note under the field names; empty: no note
};

// Types `text` into `field` one character at a time, as key presses carrying
// the character (a keyboard layout or an input method delivers them so).
void Type(QLineEdit* field, const QString& text) {
    for (const uint c : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

class NameDialogTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameDialogTest, KeepsOutWhatTheRecordsCannotHold) {
    const NameCase& c = GetParam();
    bool noteShown = false;
    bool fixedSize = false;
    QString noteText;
    QString fieldText;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("NameField"));
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("RefusedNote"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(note, nullptr);
        Type(field, c.typed);
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            field->paste();
        }
        fieldText = field->text();
        noteShown = note->isVisibleTo(dialog);
        noteText = note->text();
        // The box cannot be resized; it follows the note by itself.
        fixedSize = dialog->minimumSize() == dialog->maximumSize();
        dialog->accept();
    });
    const QString name = AskText(nullptr, QStringLiteral("Победа"),
                                 QStringLiteral("Введите Ваше имя:"), QStringLiteral("Игрок"));
    EXPECT_EQ(fieldText.toStdString(), c.name.toStdString());
    EXPECT_EQ(name.toStdString(), c.name.toStdString());
    EXPECT_EQ(noteShown, !c.refused.isEmpty());
    EXPECT_TRUE(fixedSize);
    if (!c.refused.isEmpty()) {
        EXPECT_TRUE(noteText.contains(c.refused)) << noteText.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NameDialogTest,
                         ::testing::Values(
                             // Cyrillic, Latin, Ё, № and the dash of the code page all fit.
                             NameCase{"held", QStringLiteral("Ёжик №1 – Anna"), QString(),
                                      QStringLiteral("Ёжик №1 – Anna"), QString()},
                             NameCase{"typed", QStringLiteral("Ли 李"), QString(),
                                      QStringLiteral("Ли "), QStringLiteral("李")},
                             // A character beyond the 16-bit plane, pasted in the middle of others.
                             NameCase{"pasted", QStringLiteral("Ли"), QStringLiteral(" 李 и 😀!"),
                                      QStringLiteral("Ли  и !"), QStringLiteral("李😀")},
                             // The note is about the last edit: one that loses nothing clears it.
                             NameCase{"typed on", QStringLiteral("李Ли"), QString(),
                                      QStringLiteral("Ли"), QString()}),
                         [](const ::testing::TestParamInfo<NameCase>& named) {
                             QString name = QString::fromLatin1(named.param.what);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

}  // namespace
}  // namespace tambly
