#pragma once
// The splash logo: a borderless, always-on-top window that shows the game's
// logo for about two and a half seconds, then hands over to the main window.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <memory>

class QCloseEvent;
class QPaintEvent;
class QTimer;

namespace tambly {

// Reads what the screen shows in an area (in global coordinates), to blend
// the logo over.
class ScreenGrabber {
  public:
    virtual ~ScreenGrabber() = default;
    virtual QPixmap Grab(const QRect& area) = 0;
};

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    // The timer starts here; the logo is shown unless SetShowLogo(false)
    // comes before a tick. `grabber` reads the screen behind the window (the
    // screen itself when null).
    explicit TForm2(std::unique_ptr<ScreenGrabber> grabber = nullptr, QWidget* parent = nullptr);
    ~TForm2() override;

    // Ticks that painted the logo; the splash ends at the sixth.
    int SplashTicks = 0;
    // The logo in the player's language, 500 x 375 at the screen's scale, with
    // its alpha channel. Never shown on its own.
    // Decoded only when the splash first appears: with the option off, the
    // program never spends the memory on it.
    QImage Image1;

    // True when the window lets the system blend the logo (no usable capture).
    bool PaintsTranslucent() const { return translucent_; }
    // What the last PaintLogo put on the window (the blended picture, or the
    // bare logo in translucent mode).
    QPixmap PaintedFrame() const { return frame_; }

  public slots:
    void Timer1Timer();
    // Follows the main window's "Показывать заставку" mark; each tick goes by
    // its state at that moment.
    void SetShowLogo(bool on) { showLogo_ = on; }

  signals:
    // The splash is over: the main window is to come on screen now. After a
    // shown logo the splash is still visible while this is handled, so there
    // is never a moment without a window.
    void ShowMainWindow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // 500 ms, running from creation until the splash hands over.
    QTimer* Timer1 = nullptr;

    void FormCreate();
    // Sizes the splash to the logo, scaled down to fit a smaller screen, and
    // centres it on the desktop.
    void PlaceOnScreen();
    // Where the logo stands in the window: all of it, except on Wayland.
    QRect LogoRect() const;
    void PaintLogo();
    // Decodes the logo into Image1 unless it holds a picture already.
    void LoadLogo();
    // Chooses between blending over a capture and a translucent window. Runs
    // once, before the window exists on screen, because a capture taken later
    // would show the splash itself and translucency cannot be switched on
    // after the native window has been made.
    void TakeBackdrop();

    bool showLogo_ = true;
    std::unique_ptr<ScreenGrabber> grabber_;
    bool backdropTaken_ = false;
    bool translucent_ = false;
    bool finished_ = false;
    QSize logoSize_;  // the logo as shown: 500 x 375 or less
    QPixmap backdrop_;
    QPixmap frame_;
};

}  // namespace tambly
