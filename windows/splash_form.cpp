#include "windows/splash_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include "ui/scaled_art.h"
#include "windows/splash_backdrop.h"
#include "windows/window_fit.h"

namespace tambly {

namespace {

const QColor kSkyBlue(166, 202, 240);
constexpr int kSplashWidth = 500;
constexpr int kSplashHeight = 375;
constexpr int kTickMs = 500;
constexpr int kLastTick = 6;

struct ScreenShot : ScreenGrabber {
    QPixmap Grab(const QRect& area) override;
};

QPixmap ScreenShot::Grab(const QRect& area) {
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {};
    }
    // With no window given, Qt reads the offset relative to this screen.
    const QPoint origin = screen->geometry().topLeft();
    return screen->grabWindow(0, area.x() - origin.x(), area.y() - origin.y(), area.width(),
                              area.height());
}

}  // namespace

TForm2::TForm2(std::unique_ptr<ScreenGrabber> grabber, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      grabber_(grabber ? std::move(grabber) : std::make_unique<ScreenShot>()) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Logo"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kSkyBlue);
    setPalette(palette);
    setAutoFillBackground(true);
    // The splash must not steal the keyboard from whatever the player was
    // doing, and its hiding must never look like the last window closing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);

    PlaceOnScreen();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    // A coarse timer may tick up to 5 % early or late; the first tick shows the
    // main window when the splash is off, so it comes at 500 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);

    FormCreate();
    Timer1->start();
}

void TForm2::FormCreate() {
    SplashTicks = 0;
}

TForm2::~TForm2() = default;

void TForm2::PlaceOnScreen() {
    const QSize design(kSplashWidth, kSplashHeight);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        logoSize_ = design;
        setFixedSize(design);
        return;
    }
    // A screen smaller than the logo (800 x 600 at twice the scale is 400 x
    // 300) shows it scaled down whole, never cut.
    const QRect area = screen->availableGeometry();
    logoSize_ = design.scaled(design.boundedTo(area.size()), Qt::KeepAspectRatio);
    if (!PlatformTellsWindowPlaces()) {
        // Wayland places every window itself, and a small one anywhere: the
        // splash covers the screen's free area instead, see-through and
        // letting clicks pass, with the logo in its middle. See-through from
        // the start: a window first made opaque stays so once maximised.
        setWindowFlag(Qt::WindowTransparentForInput);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(area.size());
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // Centred on the desktop, whatever the main window's stored place, and
    // kept off the panels.
    setFixedSize(logoSize_);
    const QRect desktop = screen->geometry();
    const QRect centred(desktop.topLeft() + QPoint((desktop.width() - logoSize_.width()) / 2,
                                                   (desktop.height() - logoSize_.height()) / 2),
                        logoSize_);
    move(MovedInside(centred, area).topLeft());
}

QRect TForm2::LogoRect() const {
    return QRect(QPoint((width() - logoSize_.width()) / 2, (height() - logoSize_.height()) / 2),
                 logoSize_);
}

void TForm2::Timer1Timer() {
    if (finished_) {
        return;  // the splash is over for this run
    }
    // A box of the start (the records file cannot be read) is answered first:
    // the logo stays on top of every window and would hide it, and the main
    // window would come up beside a question about its own start.
    if (!isVisible() && QApplication::activeModalWidget() != nullptr) {
        return;
    }
    if (!showLogo_) {
        Timer1->stop();
        finished_ = true;
        emit ShowMainWindow();
        return;
    }
    if (!isVisible()) {
        LoadLogo();
        TakeBackdrop();
        show();
    }
    PaintLogo();
    ++SplashTicks;
    if (SplashTicks == kLastTick) {
        Timer1->stop();
        finished_ = true;
        // The main window first, so there is never a moment without a window.
        emit ShowMainWindow();
        close();
    }
}

void TForm2::LoadLogo() {
    if (!Image1.isNull()) {
        return;
    }
    // The logo's words are in the player's language: each language has a
    // picture of its own, which its catalogue names. Drawn for the screen's
    // scale, so a scaled screen shows it sharp.
    const QString ownLogo = QStringLiteral(":/images/logo.png");
    const QString logo = tr(":/images/logo.png",
                            "the start picture with this language's words, built into the game");
    Image1 = ArtForRatio(logo, devicePixelRatioF());
    if (Image1.isNull() && logo != ownLogo) {
        Image1 = ArtForRatio(ownLogo, devicePixelRatioF());
    }
    if (!Image1.isNull()) {
        Image1 = Image1.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

void TForm2::TakeBackdrop() {
    if (backdropTaken_) {
        return;
    }
    backdropTaken_ = true;
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!wayland) {
        QPixmap capture = grabber_->Grab(QRect(mapToGlobal(LogoRect().topLeft()), logoSize_));
        if (IsUsableCapture(capture)) {
            backdrop_ = capture;
            return;
        }
    }
    // No picture of the desktop: let the window system blend the logo. Where
    // there is no compositor either, the transparent parts may come out black,
    // but the logo itself still shows.
    translucent_ = true;
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TForm2::PaintLogo() {
    // Once the splash is up, a new grab would only show the splash itself, so
    // every tick blends over the picture taken just before it appeared. A
    // background that changes during these seconds is therefore not followed.
    if (translucent_) {
        frame_ = QPixmap::fromImage(Image1);
    } else {
        frame_ = ComposeOverBackdrop(backdrop_, Image1, logoSize_, kSkyBlue);
    }
    repaint();
}

void TForm2::paintEvent(QPaintEvent* /*event*/) {
    if (frame_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (translucent_) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(LogoRect(), frame_);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // It cannot be closed early; it goes when the main window comes.
    event->setAccepted(finished_);
}

}  // namespace tambly
