#pragma once
// The main window TForm1: the board on the left, the rewrite and undo buttons,
// the message line and the counters on the right, the status bar and the menu.
// It lays out, scrolls and connects: the board view hands presses straight to
// the game session, and the session's signals fill the labels and switch the
// controls. The window keeps its own place and options in the settings.

#include <QLabel>
#include <QMainWindow>

#include "game/game_host.h"

class QAbstractButton;
class QAction;
class QToolButton;

namespace tambly {

class BoardView;
class Dialogs;
class GameSession;
class SpokenNotices;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kStatusBarHeight = 19;
    static constexpr int kBoardLeft = 8;
    static constexpr QRgb kGridColour = 0xFF70A7EA;  // RGB (112, 167, 234)
    // The rewrite button (SpeedButton1); the counters' frame and the message
    // line are laid out from it.
    static constexpr QRect kRewriteButton{256, 40, 73, 65};
    // The smallest client area that still shows the board's first column, the
    // whole column of controls beside it and the status bar: the buttons'
    // right edge plus the board's margin; the column packed tight (the rewrite
    // button, the message line, the undo button and the counters' panel with
    // their least gaps of 2 px) plus that margin and the status bar.
    static constexpr QSize kMinimumClient{
        kRewriteButton.right() + 1 + kBoardLeft,
        kRewriteButton.height() + 13 + 22 + 73 + 4 * 2 + kBoardLeft + kStatusBarHeight};

    // Shows the game of `session` and asks and tells the player through
    // `dialogs`; both outlive the window. Builds the board, then takes the
    // stored place and options.
    TForm1(GameSession& session, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    bool SoundOn() const;
    bool ShowLogoOn() const;

    // Menu commands and handlers.
    void New1Click();
    bool Save1Click();  // false when the file could not be written
    void Open1Click();
    void Scrolling(int delta);
    // Scrolls the least whole lines that bring `line` into view.
    void ScrollToLine(int line);
    // Writes the settings file; run once as the program ends.
    void FormDestroy();

    // The client area: everything under the menu bar, status bar included.
    QWidget* Client() const { return client_; }

  signals:
    // The window has accepted a close: the program is to end, whatever other
    // window is still open.
    void Closed();
    // The menu asks for the records, Help and About windows.
    void ShowRecordsRequested();
    void ShowHelpRequested();
    void ShowAboutRequested();
    // The "Показывать заставку" mark has changed.
    void ShowLogoChanged(bool on);

  public slots:
    void ShowError(const QString& text);
    // After a box or another window: the keys back on the board.
    void ReturnToBoard();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    void ConnectSession();
    // The window's part of a new game: the board at the top, the cursor, the
    // stored place and options.
    void FormCreate();
    void ApplySettings();
    // Moves and resizes the window to `wanted`, kept on the screen it is on.
    void PlaceOnScreen(QPoint position, QSize size);
    void FormResize();
    // The window's own OK/Cancel question (new game, save on close).
    bool Confirm(const QString& text);
    void LayOutStatusBar();
    void LayOutSideColumn();
    void LayOutCounters();
    void ShowMessageColour(MessageColour colour);
    void ShowCounters(int movesMade, int linesWritten);
    // The platform's keys to the menu: F10 opens the first menu, a lone Alt
    // puts the menu bar in keyboard mode; the items themselves have no keys.
    void SetUpMenuKeys();
    // The lines the client area shows whole: what a page key moves.
    int VisibleLines() const;

    // The controls, by their names (also their object names).
    BoardView* Image2 = nullptr;
    QWidget* RightBorder = nullptr;
    QWidget* BottomBorder = nullptr;
    QAbstractButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QWidget* StatusBar1 = nullptr;
    QLabel* StatusPanels[3] = {};
    QAction* New1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Score1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Sound1 = nullptr;
    QAction* Showlogo1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;

    GameSession& session_;
    Dialogs& dialogs_;
    int wheelPending_ = 0;  // a fine-grained wheel's turn not yet a whole step
    QWidget* client_ = nullptr;
    SpokenNotices* notices_ = nullptr;  // what changed, for a screen reader
};

}  // namespace tambly
