// A list a screen reader reads whole: it names its count, tells its current
// entry as it takes the focus, and tells it again for a key that cannot move
// on, through a notice, a single entry included. (A key that moves is told
// by Qt itself.)

#include "windows/spoken_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/fake_reader.h"
#include "ui/spoken_notice.h"

namespace tambly {
namespace {

class SpokenListTest : public ::testing::Test {
  protected:
    void SetUp() override { spoken->SetReaderPresence(reader); }

    // Shows the list with the focus; the rows told meanwhile.
    std::vector<int> Open() {
        list.show();
        QApplication::setActiveWindow(&list);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        return Told();
    }
    // The rows told after the events so far have run.
    std::vector<int> Told() {
        QCoreApplication::processEvents();
        std::vector<int> rows;
        for (const QList<QVariant>& signal : std::as_const(told)) rows.push_back(signal[0].toInt());
        told.clear();
        return rows;
    }

    testing::FakeReader reader;
    QListWidget list;
    SpokenList* spoken = new SpokenList(&list, QStringLiteral("Записей: %1"));
    QSignalSpy told{spoken, &SpokenList::CurrentTold};
};

TEST_F(SpokenListTest, ASingleEntryIsToldAsTheListOpensAndByEveryKey) {
    EXPECT_EQ(list.accessibleName(), QStringLiteral("Записей: 0"));
    list.addItem(QStringLiteral("Klava - строк = 2, ходов = 4."));
    EXPECT_EQ(list.accessibleName(), QStringLiteral("Записей: 1"));
    EXPECT_EQ(Open(), std::vector<int>{0});
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp}) {
        SCOPED_TRACE(key);
        for (SpokenNotice* notice : list.findChildren<SpokenNotice*>()) notice->hide();
        QTest::keyClick(&list, key);
        EXPECT_EQ(Told(), std::vector<int>{0});
        QStringList said;
        for (SpokenNotice* notice : list.findChildren<SpokenNotice*>())
            if (notice->isVisible()) said << notice->Text();
        EXPECT_EQ(said, QStringList{QStringLiteral("Klava - строк = 2, ходов = 4.")});
    }
}

TEST_F(SpokenListTest, TheEndsOfALongerListAreToldAgain) {
    list.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(list.accessibleName(), QStringLiteral("Записей: 3"));
    list.setCurrentRow(2);
    EXPECT_EQ(Open(), std::vector<int>{2});
    struct Step {
        Qt::Key key;
        std::vector<int> told;
    };
    for (const Step& step : {Step{Qt::Key_End, {2}}, Step{Qt::Key_Down, {2}}, Step{Qt::Key_Up, {}},
                             Step{Qt::Key_Home, {}}, Step{Qt::Key_Up, {0}}}) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(Told(), step.told);
    }
    EXPECT_EQ(list.currentRow(), 0);
    list.clear();
    EXPECT_EQ(list.accessibleName(), QStringLiteral("Записей: 0"));
}

TEST_F(SpokenListTest, NothingIsToldWhileNoScreenReaderListens) {
    reader.listening = false;
    list.addItem(QStringLiteral("A"));
    Open();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(Told(), std::vector<int>{});
}

}  // namespace
}  // namespace tambly
