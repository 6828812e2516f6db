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

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The controls, by their names (also their object names).
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label13 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;

    QWidget* mainWindow_;
};

}  // namespace tambly
