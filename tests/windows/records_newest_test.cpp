// The records window after a win: the new entry stands last and is in sight,
// chosen, also when the list is far longer than the window shows, whether
// the window was open at the win or opened after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "storage/app_paths.h"
#include "storage/records_file.h"
#include "tests/support/fake_dialogs.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

enum class Opened { BeforeTheWin, AfterTheWin, AgainAfterTheWin };

class RecordsNewestTest : public ::testing::TestWithParam<Opened> {};

TEST_P(RecordsNewestTest, ShowsTheNewEntry) {
    QTemporaryDir dir;
    const AppPaths paths(dir.path(), dir.path());
    QString error;
    QStringList old;
    for (int i = 1; i <= 40; ++i)
        old << QStringLiteral("Игрок %1 - строк = 12, ходов = 40.").arg(i);
    // A portable copy: the game writes into its Data folder but never makes it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    ASSERT_TRUE(WriteRecordsFile(paths.File(GameFile::Records), old, &error))
        << error.toStdString();

    testing::DialogLog log;
    testing::FakeDialogs boxes(log);
    TForm3 form(paths, boxes);
    auto* list = form.findChild<QListView*>(QStringLiteral("ListBox1"));
    ASSERT_NE(list, nullptr);
    const auto open = [&] {
        form.ShowRecords();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    };
    if (GetParam() != Opened::AfterTheWin) open();
    if (GetParam() == Opened::AgainAfterTheWin) form.close();
    const QString entry = QStringLiteral("Новичок - строк = 7, ходов = 30.");
    form.AddEntry(entry);
    if (GetParam() != Opened::BeforeTheWin) open();
    QCoreApplication::processEvents();

    ASSERT_EQ(list->model()->rowCount(), 41);
    const QModelIndex newest = list->model()->index(40, 0);
    EXPECT_EQ(newest.data().toString(), entry);
    EXPECT_EQ(list->currentIndex(), newest);
    EXPECT_TRUE(list->selectionModel()->isSelected(newest));
    const QRect line = list->visualRect(newest);
    EXPECT_TRUE(list->viewport()->rect().contains(line))
        << "the new entry at y " << line.y() << " in a list " << list->viewport()->height()
        << " high";
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsNewestTest,
                         ::testing::Values(Opened::BeforeTheWin, Opened::AfterTheWin,
                                           Opened::AgainAfterTheWin),
                         [](const ::testing::TestParamInfo<Opened>& named) {
                             switch (named.param) {
                                 case Opened::BeforeTheWin:
                                     return "OpenAtTheWin";
                                 case Opened::AfterTheWin:
                                     return "OpenedAfterTheWin";
                                 case Opened::AgainAfterTheWin:
                                     return "OpenedAgainAfterTheWin";
                             }
                             return "";
                         });

}  // namespace
}  // namespace tambly
