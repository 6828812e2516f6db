#pragma once
// The About window: name, version and the developer's address over a dark
// picture. A double-click on the address copies it for the player.

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QShowEvent;

namespace tambly {

// The system's alert sound, played after the address is copied.
class AlertSound {
  public:
    virtual ~AlertSound() = default;
    virtual void Beep() = 0;
};

class TForm4 : public QWidget {
    Q_OBJECT

  public:
    // `alert` is the alert sound (QApplication::beep() when null).
    explicit TForm4(QWidget* mainWindow = nullptr, std::unique_ptr<AlertSound> alert = nullptr);
    ~TForm4() override;

    // Shows the window without blocking the game, centred over the main window,
    // or brings it to the front when it is already open.
    void ShowAbout();

    // Copies the address to the clipboard, then beeps, also when the copy
    // could not be made.
    void Label4DblClick();
    void Button1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The controls, by their names (also their object names).
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Button1 = nullptr;

    QWidget* mainWindow_;
    std::unique_ptr<AlertSound> alert_;
};

}  // namespace tambly
