#pragma once
// The About window: name, version and the developer's address over a dark
// picture. A double-click on the address copies it for the player.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QShowEvent;

namespace tambly {

class TForm4 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm4(QWidget* mainWindow = nullptr);

    // Shows the window without blocking the game, centred over the main window,
    // or brings it to the front when it is already open.
    void ShowAbout();

    // Copies the address to the clipboard, then beeps, also when the copy
    // could not be made.
    void Label4DblClick();
    void Button1Click();

    // The alert sound after the copy; QApplication::beep() unless replaced.
    std::function<void()> Beep;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* mainWindow_;
};

}  // namespace tambly
