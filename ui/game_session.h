#pragma once
// One running game between the rules and the windows: it owns the rules
// (Game), the board scene they draw on, the blink and slide timers, the
// sound cues, and the game's files (saved game, settings) through the paths
// it is given. The player's commands come in as slots; what changed goes out
// as signals, which the main window shows. No widget is on the way from a
// press on the board to the rules and back to the repainted cells.

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <memory>

#include "game/game.h"
#include "game/game_host.h"
#include "storage/settings_file.h"
#include "ui/board_cursor.h"
#include "ui/board_scene.h"
#include "ui/reader_presence.h"
#include "ui/sound_cues.h"
#include "ui/spoken_changes.h"

class QTimer;
class QWidget;

namespace tambly {

class AppPaths;
class Dialogs;

class GameSession : public QObject, private GameHost {
    Q_OBJECT
  public:
    static constexpr int kBlinkIntervalMs = 100;  // Timer1
    static constexpr int kSlideIntervalMs = 20;   // Timer2

    // `paths` gives the files and the sound folder, `audio` plays the cues,
    // `dialogs` asks and tells the player; all three outlive the session.
    // The Board is set up by SetUpBoard, once the windows listen.
    GameSession(const AppPaths& paths, AudioOutput& audio, Dialogs& dialogs,
                QObject* parent = nullptr);
    ~GameSession() override;

    // The rules and their state, for the views that show it and for tests.
    Game& Rules() { return game_; }
    const Game& Rules() const { return game_; }
    // What the rules have drawn, for the view that paints it.
    const BoardScene& Scene() const { return scene_; }
    const SoundCues& Cues() const { return *cues_; }
    // The cell the keyboard stands on: always on a line up to the last one
    // that holds a digit (line 1 on an empty Board).
    TPoint Cursor() const { return cursor_; }

    // The window the session's boxes stand over.
    void SetDialogParent(QWidget* parent);
    // Asks `presence` (which outlives the session) whether a screen reader
    // listens, before each command: only then are its changes put into words.
    // Qt's own answer unless told otherwise.
    void SetReaderPresence(const ReaderPresence& presence) { reader_ = &presence; }
    bool ReaderListening() const { return reader_->Listening(); }

    // The stored settings (defaults where the file has none).
    Settings StoredSettings() const;
    // Writes them; a failure is reported through ErrorOccurred.
    bool StoreSettings(const Settings& settings);

  public slots:
    // A new Board as the game starts: the starting digits drawn, nothing to
    // undo, the clear sound's escalation afresh.
    void SetUpBoard();
    // Stops what runs and sets the Board up again (the question is the window's).
    void NewGame();
    // The left button on the board, in logical pixels of the board.
    void BoardMouseDown(int x, int y);
    void BoardMouseUp(int x, int y);
    // The rewrite button: the move search, then the hint or the rewrite.
    void RewriteRequested();
    void UndoRequested();
    // Writes the saved game and says so; false (with the error reported) when
    // it could not be written.
    bool SaveGame();
    // Asks, then puts the saved game in place of the one on the board.
    void LoadGame();
    void SetSoundOn(bool on);
    // Moves the keyboard's cell; a page moves `pageLines` lines. A step the
    // board's edge stops is said, for a player who cannot see the cell stay.
    void MoveCursor(tambly::CursorStep step, int pageLines);
    // Moves the keyboard's cell onto the pick; says there is none, or the
    // pick again when the cell is already on it.
    void MoveCursorToPick();
    // Says the game as it stands: the counters, the lines on the board, the pick.
    void SayState();
    // Space or Enter: a left press and release at the centre of the keyboard's
    // cell, so the rules answer exactly as to a click there. A press that
    // does nothing says why.
    void PressAtCursor();

  signals:
    // The board looks different in `region` (logical pixels of the board).
    void BoardChanged(const QRegion& region);
    // The board is to be shown before the rules go on (the rewrite's pauses).
    void BoardRepaintNeeded();
    void BoardEnabledChanged(bool on);
    void RewriteEnabledChanged(bool on);
    void UndoEnabledChanged(bool on);
    void MessageChanged(const QString& text);
    void MessageColourChanged(tambly::MessageColour colour);
    void StatusTextChanged(const QString& text);
    void CountersChanged(int movesMade, int linesWritten);
    // The keyboard's cell moved, by a key or because its line went away.
    void CursorMoved(int column, int line);
    // A won game's line for the records.
    void RecordsEntryAdded(const QString& entry);
    // A file or the sound failed; the text says why, in the player's language.
    void ErrorOccurred(const QString& text);
    // A box the session showed (a message, a question, the winner's name) has
    // closed.
    void BoxClosed();
    // What a screen reader is to say of the change a command or a tick has
    // just made, or of what a key asked for; sent only while a screen reader
    // listens.
    void Spoken(const QString& text);

  private:
    // GameHost
    void RepaintNow() override;
    void SetBoardEnabled(bool on) override;
    void SetRewriteEnabled(bool on) override;
    void SetUndoEnabled(bool on) override;
    void SetMessage(Notice notice, std::int32_t movesLeft) override;
    void SetMessageColour(MessageColour c) override;
    void SetStatusText(Notice notice, std::int32_t movesLeft) override;
    void ShowCounters(std::int32_t movesMade, std::int32_t linesWritten) override;
    void StartBlinkTimer() override;
    void StopBlinkTimer() override;
    void StartSlideTimer() override;
    void StopSlideTimer() override;
    void PlayCue(Cue cue) override;
    void AddRecordsEntry(const std::string& entry) override;
    void ShowLoss() override;
    std::string AskWinnerName(std::int32_t linesWritten) override;
    void Pause(int ms) override;

    // An information box over the window, the board shown first.
    void ShowInfo(const QString& text);
    // Tells the view what the rules drew since the last time; runs after
    // every command and tick, and before a box takes over the screen.
    void FlushBoard();
    void SetCursor(TPoint cell);
    // Sends `text` to a screen reader, if one listens.
    void Say(const QString& text);
    // Around every command and tick: the game before it, then the words for
    // what changed. Nothing is taken or said while no screen reader listens.
    void BeginSpoken();
    void EndSpoken();

    const AppPaths& paths_;
    Dialogs& dialogs_;
    QPointer<QWidget> dialogParent_;
    BoardScene scene_;
    std::unique_ptr<SoundCues> cues_;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    Game game_;
    TPoint cursor_{1, 1};
    // A command is on its way through the rules; the rewrite repaints in the
    // middle of one, and a key taken then must not start a pick.
    bool commandRunning_ = false;
    QtReaderPresence qtReader_;
    const ReaderPresence* reader_ = &qtReader_;
    // The game as it stood when the outermost command began, and what the
    // rules played and showed since; boxes open inside commands, so they nest.
    int spokenDepth_ = 0;
    bool spokenTaken_ = false;
    SpokenState spokenBefore_;
    SpokenEvents spokenEvents_;
};

}  // namespace tambly
