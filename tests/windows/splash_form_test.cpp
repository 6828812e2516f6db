// The splash logo: its window, the six ticks, the hand-over to the main window
// and how the logo is blended over the screen behind it. The ticks are driven
// by calling the timer handler directly.

#include "windows/splash_form.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "tests/support/find_control.h"
#include "windows/splash_backdrop.h"

using tambly::TForm2;
using tambly::testing::Find;

namespace {

const QColor kRed(200, 30, 30);

QPixmap Solid(const QColor& colour, QSize size = QSize(500, 375)) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// A made-up logo: transparent at (0,0), half transparent white at (1,0),
// opaque blue at (2,0), transparent elsewhere.
QImage TestLogo() {
    QImage logo(500, 375, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    logo.setPixelColor(1, 0, QColor(255, 255, 255, 128));
    logo.setPixelColor(2, 0, QColor(0, 0, 255, 255));
    return logo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Reads the screen from what the test says it shows, and counts the reads.
struct FakeScreen : tambly::ScreenGrabber {
    explicit FakeScreen(struct Outside& outside) : outside_(outside) {}
    QPixmap Grab(const QRect& area) override;

  private:
    struct Outside& outside_;
};

// An empty screen, as where nothing can be read.
struct NoScreen : tambly::ScreenGrabber {
    QPixmap Grab(const QRect&) override { return {}; }
};

// Everything the splash does to the outside world, recorded.
struct Outside {
    bool showLogo = true;
    int mainShown = 0;
    bool splashVisibleWhenMainShown = false;
    TForm2* splash = nullptr;
    int grabs = 0;
    QRect grabbedArea;
    QPixmap capture = Solid(kRed);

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

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

class SplashFormTest : public QObject {
    Q_OBJECT

  private slots:
    void createdHiddenWithItsTimerRunning() {
        Outside outside;
        auto splash = outside.Make();
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->SplashTicks, 0);
        QVERIFY(Find<QTimer>(*splash, "Timer1")->isActive());
        QCOMPARE(Find<QTimer>(*splash, "Timer1")->interval(), 500);
        QCOMPARE(outside.mainShown, 0);
    }

    void windowIsABorderlessTopmostSkyBlueRectangle() {
        TForm2 splash;
        QCOMPARE(splash.windowTitle(), QStringLiteral("Logo"));
        QCOMPARE(splash.size(), QSize(500, 375));
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        const Qt::WindowFlags flags = splash.windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        QCOMPARE(splash.palette().color(QPalette::Window), QColor(166, 202, 240));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint offset = splash.geometry().center() - screen.center();
        QVERIFY(offset.manhattanLength() <= 2);
    }

    void logoPictureHasTheWindowsSize() {
        TForm2 splash(std::make_unique<NoScreen>());
        QVERIFY2(splash.Image1.isNull(), "decoded only when the splash first appears");
        splash.Timer1Timer();
        QCOMPARE(splash.Image1.size(), QSize(500, 375));
        QVERIFY(splash.Image1.hasAlphaChannel());
    }

    void logoIsNeverDecodedWithTheOptionOff() {
        TForm2 splash;
        splash.SetShowLogo(false);
        splash.Timer1Timer();
        QVERIFY(splash.Image1.isNull());
    }

    void optionOffShowsTheMainWindowAtTheFirstTickAndNeverTheLogo() {
        Outside outside;
        outside.showLogo = false;
        auto splash = outside.Make();
        splash->Timer1Timer();
        QCOMPARE(outside.mainShown, 1);
        QVERIFY(!Find<QTimer>(*splash, "Timer1")->isActive());
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->SplashTicks, 0);
        QCOMPARE(outside.grabs, 0);
        // A stray late tick changes nothing.
        splash->Timer1Timer();
        QCOMPARE(outside.mainShown, 1);
        QVERIFY(!splash->isVisible());
    }

    void optionOnShowsTheLogoForSixTicksThenTheMainWindow() {
        Outside outside;
        auto splash = outside.Make();
        for (int tick = 1; tick <= 5; ++tick) {
            splash->Timer1Timer();
            QVERIFY2(splash->isVisible(), qPrintable(QStringLiteral("tick %1").arg(tick)));
            QCOMPARE(splash->SplashTicks, tick);
            QCOMPARE(outside.mainShown, 0);
            QVERIFY(Find<QTimer>(*splash, "Timer1")->isActive());
        }
        splash->Timer1Timer();
        QCOMPARE(splash->SplashTicks, 6);
        QCOMPARE(outside.mainShown, 1);
        QVERIFY(outside.splashVisibleWhenMainShown);  // no moment without a window
        QVERIFY(!splash->isVisible());
        QVERIFY(!Find<QTimer>(*splash, "Timer1")->isActive());

        splash->Timer1Timer();
        QCOMPARE(outside.mainShown, 1);
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->SplashTicks, 6);
    }

    // An error box of the start is up before the first tick: neither the logo,
    // which stays on top, nor the main window comes until it is answered.
    void ticksWaitWhileABoxOfTheStartIsUp_data() {
        QTest::addColumn<bool>("showLogo");
        QTest::newRow("logo on") << true;
        QTest::newRow("logo off") << false;
    }
    void ticksWaitWhileABoxOfTheStartIsUp() {
        QFETCH(bool, showLogo);
        Outside outside;
        outside.showLogo = showLogo;
        auto splash = outside.Make();
        QDialog box;
        box.setModal(true);
        box.show();
        for (int tick = 1; tick <= 8; ++tick) splash->Timer1Timer();
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->SplashTicks, 0);
        QCOMPARE(outside.mainShown, 0);

        box.hide();
        splash->Timer1Timer();
        QCOMPARE(splash->isVisible(), showLogo);
        QCOMPARE(splash->SplashTicks, showLogo ? 1 : 0);
        QCOMPARE(outside.mainShown, showLogo ? 0 : 1);
    }

    void clicksAndCloseRequestsDoNotEndItEarly() {
        Outside outside;
        auto splash = outside.Make();
        splash->Timer1Timer();
        QTest::mouseClick(splash.get(), Qt::LeftButton, {}, QPoint(250, 180));
        QVERIFY(!splash->close());
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->SplashTicks, 1);
        QCOMPARE(outside.mainShown, 0);
    }

    void logoIsBlendedOverTheScreenBehindTheWindow() {
        Outside outside;
        auto splash = outside.Make();
        splash->Timer1Timer();
        QVERIFY(!splash->PaintsTranslucent());
        QCOMPARE(outside.grabs, 1);
        QCOMPARE(outside.grabbedArea, splash->geometry());

        const QImage frame = splash->PaintedFrame().toImage();
        QCOMPARE(frame.size(), QSize(500, 375));
        QCOMPARE(QColor(frame.pixel(0, 0)), kRed);               // see-through
        QCOMPARE(QColor(frame.pixel(2, 0)), QColor(0, 0, 255));  // opaque logo
        const QRgb half = qRgb(227, 142, 142);                   // white at half over red
        QVERIFY(Distance(frame.pixel(1, 0), half) <= 6);
    }

    void laterTicksReuseTheFirstCapture() {
        Outside outside;
        auto splash = outside.Make();
        for (int tick = 1; tick <= 3; ++tick) {
            splash->Timer1Timer();
        }
        QCOMPARE(outside.grabs, 1);
        QCOMPARE(QColor(splash->PaintedFrame().toImage().pixel(0, 0)), kRed);
    }

    void withoutAUsableCaptureTheWindowTurnsTranslucent_data() {
        QTest::addColumn<QPixmap>("capture");
        QTest::addColumn<bool>("translucent");
        QTest::newRow("screen could not be read") << QPixmap() << true;
        QTest::newRow("all black") << Solid(Qt::black) << true;
        QTest::newRow("a real desktop") << Solid(kRed) << false;
        QPixmap mostlyBlack = Solid(Qt::black);
        {
            QPainter painter(&mostlyBlack);
            painter.fillRect(499, 374, 1, 1, Qt::white);
        }
        QTest::newRow("dark desktop with one bright pixel") << mostlyBlack << false;
    }
    void withoutAUsableCaptureTheWindowTurnsTranslucent() {
        QFETCH(QPixmap, capture);
        QFETCH(bool, translucent);
        Outside outside;
        outside.capture = capture;
        auto splash = outside.Make();
        splash->Timer1Timer();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->PaintsTranslucent(), translucent);
        QCOMPARE(splash->testAttribute(Qt::WA_TranslucentBackground), translucent);
        if (translucent) {
            // The bare logo, alpha and all, for the window system to blend.
            const QImage frame = splash->PaintedFrame().toImage();
            QCOMPARE(qAlpha(frame.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(frame.pixel(2, 0)), 255);
        }
    }

    void captureSmallerThanTheWindowLeavesTheRestSkyBlue() {
        const QPixmap frame = tambly::ComposeOverBackdrop(Solid(kRed, QSize(100, 50)), QImage(),
                                                          QSize(500, 375), QColor(166, 202, 240));
        const QImage pixels = frame.toImage();
        QCOMPARE(pixels.size(), QSize(500, 375));
        QCOMPARE(QColor(pixels.pixel(99, 49)), kRed);
        QCOMPARE(QColor(pixels.pixel(100, 49)), QColor(166, 202, 240));
        QCOMPARE(QColor(pixels.pixel(0, 50)), QColor(166, 202, 240));
    }
};

QTEST_MAIN(SplashFormTest)
#include "splash_form_test.moc"
