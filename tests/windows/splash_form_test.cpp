// The splash logo: its window, the six ticks, the hand-over to the main window
// and how the logo is blended over the screen behind it. The ticks are driven
// by calling the timer handler directly.

#include "windows/splash_form.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "tests/support/qt_printers.h"
#include "windows/splash_backdrop.h"

namespace tambly {
namespace {

using testing::Find;

// Every channel differs from black and from the test logo's blue, so a pixel that comes back in
// this colour can only be the captured screen showing through.
const QColor kRed(200, 30, 30);

// The default size is the splash window's own, so such a capture covers every pixel of it; a
// smaller size leaves part of the window uncovered.
QPixmap Solid(const QColor& colour, QSize size = QSize(500, 375)) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// A made-up logo: transparent at (0,0), half transparent white at (1,0),
// opaque blue at (2,0), transparent elsewhere.
QImage TestLogo() {
    // Built with straight alpha so the colours go in as written, and converted at the end: the
    // half transparent white is then held as 128, 128, 128 with alpha 128.
    QImage logo(500, 375, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    logo.setPixelColor(1, 0, QColor(255, 255, 255, 128));
    logo.setPixelColor(2, 0, QColor(0, 0, 255, 255));
    return logo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Reads the screen from what the test says it shows, and counts the reads.
struct FakeScreen : ScreenGrabber {
    // Naming the type as struct Outside declares it ahead of its definition. A reference to it is
    // enough here, but Grab needs its members and so is defined below it.
    explicit FakeScreen(struct Outside& outside) : outside_(outside) {}
    QPixmap Grab(const QRect& area) override;

  private:
    // Not owned. The tests declare the Outside before the splash, so it is destroyed after the
    // splash and the grabber inside.
    struct Outside& outside_;
};

// An empty screen, as where nothing can be read.
struct NoScreen : ScreenGrabber {
    // The null pixmap stands for a failed capture, which keeps a test independent of what the real
    // desktop shows.
    QPixmap Grab(const QRect&) override { return {}; }
};

// Everything the splash does to the outside world, recorded.
struct Outside {
    // Read once, in Make, so a test has to change it before making the splash.
    bool showLogo = true;
    int mainShown = 0;
    // Taken inside the signal handler, the one moment that tells whether the logo is still up
    // while the main window is being shown.
    bool splashVisibleWhenMainShown = false;
    // Not owned: Make's caller holds the form. It is set before any tick can be sent, because the
    // signal handler dereferences it.
    TForm2* splash = nullptr;
    int grabs = 0;
    QRect grabbedArea;
    // Handed out at the time of the grab, so it may be replaced until the first tick that shows
    // the logo.
    QPixmap capture = Solid(kRed);

    // Makes a splash wired to this record, which has to stay at the same address and outlive the
    // form, since both the grabber and the signal handler refer to it. Image1 is filled beforehand
    // so that the blending tests meet known pixels instead of the real picture.
    std::unique_ptr<TForm2> Make() {
        auto form = std::make_unique<TForm2>(std::make_unique<FakeScreen>(*this));
        form->SetShowLogo(showLogo);
        QObject::connect(form.get(), &TForm2::ShowMainWindow, [this] {
            ++mainShown;
            splashVisibleWhenMainShown = splash->isVisible();
        });
        splash = form.get();
        form->Image1 = TestLogo();
        return form;
    }
};

QPixmap FakeScreen::Grab(const QRect& area) {
    ++outside_.grabs;
    outside_.grabbedArea = area;
    return outside_.capture;
}

// Sum of the differences in red, green and blue, alpha left out. It lets a blended pixel be off by
// a little rounding in each channel.
int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The timer runs from construction at 500 ms. With the logo coming at the first tick and going at
// the sixth, it stays up for five intervals, 2.5 seconds.
TEST(SplashFormTest, CreatedHiddenWithItsTimerRunning) {
    Outside outside;
    auto splash = outside.Make();
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->SplashTicks, 0);
    EXPECT_TRUE(Find<QTimer>(*splash, "Timer1")->isActive());
    EXPECT_EQ(Find<QTimer>(*splash, "Timer1")->interval(), 500);
    EXPECT_EQ(outside.mainShown, 0);
}

TEST(SplashFormTest, WindowIsABorderlessTopmostSkyBlueRectangle) {
    TForm2 splash;
    testing::ExpectFixedHiddenWindow(splash, QStringLiteral("Logo"), QSize(500, 375),
                                     Qt::SplashScreen,
                                     Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(166, 202, 240));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The centre of a QRect is rounded to whole pixels, so a window centred correctly may still be
    // a pixel off on each axis.
    const QPoint offset = splash.geometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST(SplashFormTest, LogoPictureHasTheWindowsSize) {
    TForm2 splash(std::make_unique<NoScreen>());
    EXPECT_TRUE(splash.Image1.isNull()) << "decoded only when the splash first appears";
    // The first tick is what fills Image1. Its size has to equal the window's, as the picture is
    // laid over the whole of it.
    splash.Timer1Timer();
    EXPECT_EQ(splash.Image1.size(), QSize(500, 375));
    EXPECT_TRUE(splash.Image1.hasAlphaChannel());
}

TEST(SplashFormTest, LogoIsNeverDecodedWithTheOptionOff) {
    TForm2 splash;
    splash.SetShowLogo(false);
    splash.Timer1Timer();
    EXPECT_TRUE(splash.Image1.isNull());
}

// The path without the logo ends at once: it stops the timer, leaves SplashTicks at 0 and never
// reads the screen.
TEST(SplashFormTest, OptionOffShowsTheMainWindowAtTheFirstTickAndNeverTheLogo) {
    Outside outside;
    outside.showLogo = false;
    auto splash = outside.Make();
    splash->Timer1Timer();
    EXPECT_EQ(outside.mainShown, 1);
    EXPECT_FALSE(Find<QTimer>(*splash, "Timer1")->isActive());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->SplashTicks, 0);
    EXPECT_EQ(outside.grabs, 0);
    // A stray late tick changes nothing.
    splash->Timer1Timer();
    EXPECT_EQ(outside.mainShown, 1);
    EXPECT_FALSE(splash->isVisible());
}

TEST(SplashFormTest, OptionOnShowsTheLogoForSixTicksThenTheMainWindow) {
    Outside outside;
    auto splash = outside.Make();
    // Ticks 1 to 5 only count. The signal, the hiding and the stopping of the timer all belong to
    // the sixth.
    for (int tick = 1; tick <= 5; ++tick) {
        SCOPED_TRACE(tick);
        splash->Timer1Timer();
        ASSERT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->SplashTicks, tick);
        EXPECT_EQ(outside.mainShown, 0);
        EXPECT_TRUE(Find<QTimer>(*splash, "Timer1")->isActive());
    }
    splash->Timer1Timer();
    EXPECT_EQ(splash->SplashTicks, 6);
    EXPECT_EQ(outside.mainShown, 1);
    EXPECT_TRUE(outside.splashVisibleWhenMainShown);  // no moment without a window
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(Find<QTimer>(*splash, "Timer1")->isActive());

    // A seventh call, as from a tick already on its way when the timer stopped, must neither show
    // the main window twice nor count on to 7.
    splash->Timer1Timer();
    EXPECT_EQ(outside.mainShown, 1);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->SplashTicks, 6);
}

// An error box of the start is up before the first tick: neither the logo,
// which stays on top, nor the main window comes until it is answered.
TEST(SplashFormTest, TicksWaitWhileABoxOfTheStartIsUp) {
    for (const bool showLogo : {true, false}) {
        SCOPED_TRACE(showLogo ? "logo on" : "logo off");
        Outside outside;
        outside.showLogo = showLogo;
        auto splash = outside.Make();
        QDialog box;
        // Shown modal but without exec(), which would block here until the box was answered.
        box.setModal(true);
        box.show();
        // Eight is more than the six ticks of a full run, so if waiting ticks were counted the
        // main window would already have come.
        for (int tick = 1; tick <= 8; ++tick) splash->Timer1Timer();
        EXPECT_FALSE(splash->isVisible());
        EXPECT_EQ(splash->SplashTicks, 0);
        EXPECT_EQ(outside.mainShown, 0);

        box.hide();
        // The first tick after the box goes is treated as tick 1: with the logo on it appears and
        // counts 1, with it off the main window comes at once.
        splash->Timer1Timer();
        EXPECT_EQ(splash->isVisible(), showLogo);
        EXPECT_EQ(splash->SplashTicks, showLogo ? 1 : 0);
        EXPECT_EQ(outside.mainShown, showLogo ? 0 : 1);
    }
}

TEST(SplashFormTest, ClicksAndCloseRequestsDoNotEndItEarly) {
    Outside outside;
    auto splash = outside.Make();
    splash->Timer1Timer();
    QTest::mouseClick(splash.get(), Qt::LeftButton, {}, QPoint(250, 180));
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(splash->close());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->SplashTicks, 1);
    EXPECT_EQ(outside.mainShown, 0);
}

TEST(SplashFormTest, LogoIsBlendedOverTheScreenBehindTheWindow) {
    Outside outside;
    auto splash = outside.Make();
    splash->Timer1Timer();
    EXPECT_FALSE(splash->PaintsTranslucent());
    EXPECT_EQ(outside.grabs, 1);
    // The capture has to be of exactly the window's place on the screen, or the backdrop would
    // look shifted against the desktop around it.
    EXPECT_EQ(outside.grabbedArea, splash->geometry());

    const QImage frame = splash->PaintedFrame().toImage();
    ASSERT_EQ(frame.size(), QSize(500, 375));
    EXPECT_EQ(QColor(frame.pixel(0, 0)), kRed);               // see-through
    EXPECT_EQ(QColor(frame.pixel(2, 0)), QColor(0, 0, 255));  // opaque logo
    // Alpha 128 of 255 is about 0.502: red gives 255 * 0.502 + 200 * 0.498, about 227, and green
    // and blue 255 * 0.502 + 30 * 0.498, about 142. The allowance of 6 leaves 2 per channel for
    // rounding.
    const QRgb half = qRgb(227, 142, 142);                    // white at half over red
    EXPECT_LE(Distance(frame.pixel(1, 0), half), 6);
}

// From the first tick on the splash itself covers the area, so a second grab would capture the
// logo and blend it over itself.
TEST(SplashFormTest, LaterTicksReuseTheFirstCapture) {
    Outside outside;
    auto splash = outside.Make();
    for (int tick = 1; tick <= 3; ++tick) {
        splash->Timer1Timer();
    }
    EXPECT_EQ(outside.grabs, 1);
    EXPECT_EQ(QColor(splash->PaintedFrame().toImage().pixel(0, 0)), kRed);
}

TEST(SplashFormTest, WithoutAUsableCaptureTheWindowTurnsTranslucent) {
    struct Case {
        const char* name;
        QPixmap capture;
        bool translucent;
    };
    QPixmap mostlyBlack = Solid(Qt::black);
    {
        // The inner block ends the painter before the pixmap is copied into a case. The one white
        // pixel is the very last, so a check for blackness that stops early would miss it.
        QPainter painter(&mostlyBlack);
        painter.fillRect(499, 374, 1, 1, Qt::white);
    }
    for (const Case& c : {
             Case{"screen could not be read", QPixmap(), true},
             Case{"all black", Solid(Qt::black), true},
             Case{"a real desktop", Solid(kRed), false},
             Case{"dark desktop with one bright pixel", mostlyBlack, false},
         }) {
        SCOPED_TRACE(c.name);
        Outside outside;
        // Has to be in place before the first tick, which takes the only capture.
        outside.capture = c.capture;
        auto splash = outside.Make();
        splash->Timer1Timer();
        EXPECT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->PaintsTranslucent(), c.translucent);
        EXPECT_EQ(splash->testAttribute(Qt::WA_TranslucentBackground), c.translucent);
        if (c.translucent) {
            // The bare logo, alpha and all, for the window system to blend.
            const QImage frame = splash->PaintedFrame().toImage();
            EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(frame.pixel(2, 0)), 255);
        }
    }
}

TEST(SplashFormTest, CaptureSmallerThanTheWindowLeavesTheRestSkyBlue) {
    // Calls the composing function directly, with a null logo so that only the backdrop is drawn.
    // A 100 by 50 capture covers columns 0 to 99 and rows 0 to 49: (99, 49) is its last pixel,
    // (100, 49) lies just right of it and (0, 50) just below.
    const QPixmap frame = ComposeOverBackdrop(Solid(kRed, QSize(100, 50)), QImage(),
                                              QSize(500, 375), QColor(166, 202, 240));
    const QImage pixels = frame.toImage();
    ASSERT_EQ(pixels.size(), QSize(500, 375));
    EXPECT_EQ(QColor(pixels.pixel(99, 49)), kRed);
    EXPECT_EQ(QColor(pixels.pixel(100, 49)), QColor(166, 202, 240));
    EXPECT_EQ(QColor(pixels.pixel(0, 50)), QColor(166, 202, 240));
}

}  // namespace
}  // namespace tambly
