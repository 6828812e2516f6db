// Every picture the windows show comes drawn for the scale factor the test
// runs at (QT_SCALE_FACTOR, see CMakeLists.txt), with at least the screen's
// pixels: the 2x picture from a ratio above 1, the 3x one above 2, laid one to
// one, never a smaller one blown up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtMath>
#include <algorithm>

#include "tests/support/main_window_fixture.h"
#include "windows/about_form.h"
#include "windows/main_window.h"
#include "windows/splash_form.h"

namespace tambly {
namespace {

// A desktop of one colour behind the splash.
struct GreyScreen : ScreenGrabber {
    QPixmap Grab(const QRect& area) override {
        QPixmap pixmap(area.size());
        pixmap.fill(QColor(90, 90, 90));
        return pixmap;
    }
};

// Whether two pictures hold the same pixels; if not, their sizes and the
// first pixel that differs.
::testing::AssertionResult SamePixels(const QImage& shown, const QImage& drawn) {
    if (shown.size() != drawn.size())
        return ::testing::AssertionFailure()
               << "shown " << shown.width() << "x" << shown.height() << ", drawn " << drawn.width()
               << "x" << drawn.height();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y))
                return ::testing::AssertionFailure() << "first different pixel " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

class ScaledPicturesTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override { MakeShownWindow(); }

    // The scale the pictures are drawn at for this screen.
    int Scale() const { return std::clamp(qCeil(form->devicePixelRatioF() - 0.01), 1, 3); }

    // The built-in picture `name` drawn at this scale, pixel for pixel, with
    // pure red turned transparent where `keyed`, as the menus show it.
    QImage Drawn(const char* name, bool keyed = false) const {
        const QString suffix =
            Scale() == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(Scale());
        QImage image(QStringLiteral(":/images/") + QLatin1String(name) + suffix);
        image = image.convertToFormat(QImage::Format_ARGB32);
        image.setDevicePixelRatio(1);
        if (keyed)
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == qRgb(255, 0, 0)) image.setPixel(x, y, 0);
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    static QImage Pixels(const QPixmap& pixmap) {
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1);
        return image;
    }

    // The icon's picture for `size` units at this scale.
    QImage IconPixels(const QIcon& icon, QSize size) const {
        return Pixels(icon.pixmap(size, Scale()));
    }
};

TEST_F(ScaledPicturesTest, UndoArrowAndMenuIcons) {
    EXPECT_TRUE(SamePixels(IconPixels(Control<QToolButton>("SpeedButton2")->icon(), QSize(14, 14)),
                           Drawn("undo_arrow")));

    const struct {
        const char* action;
        const char* picture;
    } items[] = {{"New1", "menu_new"},     {"Save1", "menu_save"}, {"Open1", "menu_open"},
                 {"Score1", "menu_score"}, {"Exit1", "menu_exit"}, {"Help2", "menu_help"}};
    for (QMenu* menu : form->menuBar()->findChildren<QMenu*>()) emit menu->aboutToShow();
    for (const auto& item : items)
        EXPECT_TRUE(SamePixels(IconPixels(Control<QAction>(item.action)->icon(), QSize(16, 16)),
                               Drawn(item.picture, true)))
            << item.action;
}

TEST_F(ScaledPicturesTest, PenCursor) {
    auto* board = Control<QWidget>("Image2");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), board->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(board, &enter);
    ASSERT_EQ(board->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(board->cursor().hotSpot(), QPoint(0, 0));
    EXPECT_EQ(board->cursor().pixmap().devicePixelRatio(), Scale());
    EXPECT_TRUE(SamePixels(Pixels(board->cursor().pixmap()), Drawn("pen_cursor")));
}

TEST_F(ScaledPicturesTest, AboutPicture) {
    TForm4 about(form);
    about.show();
    const QPixmap picture = testing::Find<QLabel>(about, "Image1")->pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), Scale());
    EXPECT_TRUE(SamePixels(Pixels(picture), Drawn("about")));
}

TEST_F(ScaledPicturesTest, SplashLogoOverTheDesktop) {
    TForm2 splash(std::make_unique<GreyScreen>());
    splash.Timer1Timer();
    ASSERT_FALSE(splash.PaintsTranslucent());
    const QImage logo = Drawn("logo");
    EXPECT_TRUE(SamePixels(Pixels(QPixmap::fromImage(splash.Image1)), logo));
    // Blended over the desktop one logo pixel to one picture pixel: where the
    // logo is opaque the picture is the logo.
    const QPixmap frame = splash.PaintedFrame();
    EXPECT_EQ(frame.devicePixelRatio(), Scale());
    const QImage shown = Pixels(frame);
    ASSERT_EQ(shown.size(), logo.size());
    int opaque = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qAlpha(logo.pixel(x, y)) == 255) {
                ++opaque;
                ASSERT_EQ(shown.pixel(x, y), logo.pixel(x, y)) << x << ", " << y;
            }
    EXPECT_GT(opaque, 1000);
}

}  // namespace
}  // namespace tambly
