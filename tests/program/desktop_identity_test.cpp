// How the program presents itself: title, desktop file name, window icon and
// Qt's own texts in Russian.

#include "program/desktop_identity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "storage/app_paths.h"
#include "tests/support/qt_printers.h"

namespace tambly {
namespace {

class DesktopIdentityTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The tests' entry names the application with the title already: a
        // name of no meaning first, so the one seen below is the set-up's.
        QCoreApplication::setApplicationName(QStringLiteral("tambly_program_tests"));
        SetUpDesktopIdentity();
        SetUpWindowIdentity();
    }
};

TEST_F(DesktopIdentityTest, NamesAreTheTitleAndTheApplicationId) {
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Тамбли 2.0 beta"));
    // A display name would be appended to every caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Тамбли 2.0 beta"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.tambly.tambly"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(kAppId));
}

// Up to 64 pixels; the desktop entry's icon serves larger views.
TEST_F(DesktopIdentityTest, WindowIconHasEverySmallSize) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size));
    }
}

// The name field of the win dialog is a line edit: its context menu is Qt's.
TEST_F(DesktopIdentityTest, LineEditContextMenuIsRussian) {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // The shortcut follows a tab.
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("&Копировать"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("В&ставить"))) << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace tambly
