#pragma once
// The main window TForm1: the board on the left, the rewrite and undo buttons,
// the message line and the counters on the right, the status bar and the menu.
// It is the rules' host: everything the rules show, play or ask goes through it.
// A move on screen: BoardView's LeftPressed/LeftReleased signals reach
// BoardPressed/BoardReleased here, which call the rules (Game); the rules
// draw through the GameHost calls below into the BoardPicture and ask the
// board image to repaint.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "game/game.h"
#include "game/game_host.h"
#include "ui/board_picture.h"
#include "ui/dialogs.h"
#include "ui/sound_cues.h"

class QAbstractButton;
class QToolButton;

namespace tambly {

class BoardView;

class TForm1 : public QMainWindow, public GameHost {
    Q_OBJECT
  public:
    static constexpr int kBlinkIntervalMs = 100;  // Timer1
    static constexpr int kSlideIntervalMs = 20;   // Timer2
    static constexpr int kStatusBarHeight = 19;
    static constexpr int kBoardLeft = 8;
    static constexpr QRgb kGridColour = 0xFF70A7EA;  // RGB (112, 167, 234)
    // The smallest client area that still shows the board's first column, the
    // whole column of controls beside it and the status bar: the buttons'
    // right edge plus the board's margin; the column packed tight (its four
    // controls and their least gaps of 2 px) plus that margin and the status bar.
    static constexpr QSize kMinimumClient{
        256 + 73 + kBoardLeft, 65 + 13 + 22 + 73 + 4 * 2 + kBoardLeft + kStatusBarHeight};

    // settingsPath: where "kelvor.ini" is read and written; audio: the sound
    // output (a real one when null); dialogs: the boxes the window asks and
    // tells through (the real message boxes when null).
    explicit TForm1(QString settingsPath, std::unique_ptr<AudioOutput> audio = nullptr,
                    std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    Game& game() { return game_; }
    const BoardPicture& picture() const { return *picture_; }

    bool SoundOn() const { return Sound1->isChecked(); }
    bool ShowLogoOn() const { return Showlogo1->isChecked(); }

    // Menu commands and handlers.
    void New1Click();
    bool Save1Click();  // false when the file could not be written
    void Open1Click();
    void Scrolling(int delta);
    // Writes the settings file; run once as the program ends.
    void FormDestroy();

  signals:
    // The window has accepted a close: the program is to end, whatever other
    // window is still open.
    void Closed();
    // A won game's line for the records window.
    void RecordsEntryAdded(const QString& entry);
    // The menu asks for the records, Help and About windows.
    void ShowRecordsRequested();
    void ShowHelpRequested();
    void ShowAboutRequested();
    // The "Показывать заставку" mark has changed.
    void ShowLogoChanged(bool on);

  public:
    // GameHost
    void DrawSprite(int column, int line, Frame frame) override;
    void DrawDigit(int column, int line, int digit) override;
    void DrawBlinkFrame(int column, int line, int kind, int row) override;
    void SlideCapture(int removedLineTop) override;
    void SlideDraw(int y) override;
    void RepaintNow() override;
    void SetBoardEnabled(bool on) override;
    void SetRewriteEnabled(bool on) override;
    void SetUndoEnabled(bool on) override;
    void SetMessage(const std::string& text) override;
    void SetMessageColour(MessageColour c) override;
    void SetStatusText(const std::string& text) override;
    void SetMovesLabel(const std::string& text) override;
    void SetLinesLabel(const std::string& text) override;
    std::string MovesLabel() const override;
    std::string LinesLabel() const override;
    void StartTimer1() override;
    void StopTimer1() override;
    void StartTimer2() override;
    void StopTimer2() override;
    void PlayCue(const std::string& name) override;
    void AddRecordsEntry(const std::string& entry) override;
    void ShowInfo(const std::string& text) override;
    std::string AskName(const std::string& caption, const std::string& prompt,
                        const std::string& initial) override;
    void Pause(int ms) override;

    // The client area: everything under the menu bar, status bar included.
    QWidget* client() const { return client_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    // The board image's left button, in pixels of the image.
    void BoardPressed(int x, int y);
    void BoardReleased(int x, int y);
    void ShowError(const QString& text);

  private:
    void BuildControls();
    void BuildMenu();
    // The set-up sequence; a new game runs it again without making the
    // borders and the slide bitmap, which live as long as the window.
    void FormCreate();
    void ApplySettings();
    // Moves and resizes the window to `wanted`, kept on the screen it is on.
    void PlaceOnScreen(QPoint position, QSize size);
    void FormResize();
    // The window's own OK/Cancel question (new game, load, save on close).
    bool Confirm(const std::string& text);
    void LayOutStatusBar();
    void LayOutSideColumn();
    void LayOutCounters();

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
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QAction* New1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Score1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Sound1 = nullptr;
    QAction* Showlogo1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;

    QString settingsPath_;
    int wheelPending_ = 0;  // a fine-grained wheel's turn not yet a whole step
    QWidget* client_ = nullptr;
    std::unique_ptr<BoardPicture> picture_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<SoundCues> cues_;
    Game game_{*this};
};

}  // namespace tambly
