// The records, About and Help windows from the keyboard: Escape closes each
// one as its close box does, the records window writing its file on the way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "secondary_windows.h"
#include "tests/support/fake_dialogs.h"

namespace tambly::testing {
namespace {

class SecondaryWindowKeysTest : public ::testing::TestWithParam<SecondaryWindow> {};

TEST_P(SecondaryWindowKeysTest, EscapeClosesTheWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    const AppPaths paths(dir.path(), dir.path());
    DialogLog log;
    FakeDialogs boxes(log);
    const std::unique_ptr<QWidget> form = MakeSecondaryWindow(GetParam(), paths, boxes);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The records window writes its list at every close, by key too.
    const bool written = QFile::exists(dir.filePath(QStringLiteral("Data/champions.sav")));
    EXPECT_EQ(written, GetParam() == SecondaryWindow::Records);
    EXPECT_TRUE(log.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, SecondaryWindowKeysTest, kEverySecondaryWindow, SecondaryWindowName);

}  // namespace
}  // namespace tambly::testing
