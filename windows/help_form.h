#pragma once
// The Help window: the rules of the game on one tab, our thanks on the other.

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace tambly {

// The rules as they stand in the help text, one entry per line, blanks kept.
QStringList HelpRulesLines();

class TForm5 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm5(QWidget* mainWindow = nullptr);

    // Shows the window without blocking the game, centred over the main window,
    // or brings it to the front when it is already open. The tab the player
    // left open stays open.
    void ShowHelp();

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QLabel* Label1;
    QLabel* Label13;
    QPlainTextEdit* Memo1;
    QWidget* TabSheet3;
    QLabel* Label11;
    QLabel* Label10;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* mainWindow_;
};

}  // namespace tambly
