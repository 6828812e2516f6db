// A line edit's text as a screen reader reads it: its attribute runs cover
// the whole text, and everything else is read as Qt reads it.

#include "ui/line_edit_runs.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tambly {
namespace {

TEST(LineEditRunsTest, EveryCharacterOfTheFieldIsInARunThatCoversTheWholeText) {
    ReportLineEditTextAsOneRun();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Введите Ваше имя:"), &dialog);
    auto* field = new QLineEdit(QStringLiteral("Игрок"), &dialog);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    field->selectAll();

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field), read) << "one interface per field";
    QAccessibleTextInterface* text = read->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), 5);
    for (int offset = 0; offset < 5; ++offset) {
        SCOPED_TRACE(offset);
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 5);
        EXPECT_EQ(text->text(start, end), QStringLiteral("Игрок"));
    }
    // The rest is Qt's: the role, the name from the label, the value, the
    // selection, the editing.
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Введите Ваше имя:"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("Игрок"));
    EXPECT_TRUE(read->state().editable);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 5));
    QAccessibleEditableTextInterface* editable = read->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, 5, QStringLiteral("Klava"));
    EXPECT_EQ(field->text(), QStringLiteral("Klava"));
    EXPECT_EQ(read->parent()->object(), &dialog);
}

}  // namespace
}  // namespace tambly
