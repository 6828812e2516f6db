/*
 * Stands between the rules in game_ and the Qt side. Player commands and two timers call into
 * game_, which draws into scene_ and calls back through the GameHost methods at the end; those
 * become signals, sounds, timer starts and modal boxes. After a rules call, FlushBoard turns what
 * changed in the scene into one BoardChanged region and pulls the cursor back onto the lines that
 * are left. Commands whose outcome a screen reader should hear run between BeginSpoken and
 * EndSpoken, with the flush inside that pair.
 */
#include "ui/game_session.h"

#include <QThread>
#include <QTimer>
#include <QWidget>

#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/saved_game_file.h"
#include "ui/dialogs.h"
#include "ui/game_texts.h"

namespace tambly {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The game receives this object as its host and scene_ as its canvas while members are still being
// initialised. The timers are made later, in the body, so a timer callback must not come from the
// Game constructor.
GameSession::GameSession(const AppPaths& paths, AudioOutput& audio, Dialogs& dialogs,
                         QObject* parent)
    : QObject(parent),
      paths_(paths),
      dialogs_(dialogs),
      cues_(std::make_unique<SoundCues>(audio, paths)),
      game_(*this, scene_) {
    connect(cues_.get(), &SoundCues::PlayFailed, this, &GameSession::ErrorOccurred);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kBlinkIntervalMs);
    connect(Timer1, &QTimer::timeout, this, [this] {
        BeginSpoken();
        game_.Timer1Timer();
        FlushBoard();
        EndSpoken();
    });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kSlideIntervalMs);
    connect(Timer2, &QTimer::timeout, this, [this] {
        BeginSpoken();
        game_.Timer2Timer();
        FlushBoard();
        EndSpoken();
    });
}

GameSession::~GameSession() = default;

void GameSession::SetDialogParent(QWidget* parent) {
    dialogParent_ = parent;
}

Settings GameSession::StoredSettings() const {
    return ReadSettings(paths_.File(GameFile::Settings));
}

bool GameSession::StoreSettings(const Settings& settings) {
    QString error;
    // The second call runs only if the first succeeded, so error holds the text of the step that
    // failed.
    if (!paths_.MakeFolderFor(GameFile::Settings, &error) ||
        !WriteSettings(paths_.File(GameFile::Settings), settings, &error)) {
        emit ErrorOccurred(error);
        return false;
    }
    return true;
}

void GameSession::SetUpBoard() {
    game_.NewBoard();
    // The clear sound's escalation starts again with every board.
    cues_->ResetCombo();
    game_.RefreshBoard();
    game_.ResetJournal();
    FlushBoard();
}

// Animations stop before the board is replaced, so a blink or slide begun on the old board cannot
// go on over the new one.
void GameSession::NewGame() {
    game_.StopAnimations();
    SetUpBoard();
    SetStatusText(Notice::None, 0);
    game_.RefreshBoard();
    FlushBoard();
}

// Not bracketed for speech: only the release is described.
void GameSession::BoardMouseDown(int x, int y) {
    game_.BoardMouseDown(x, y);
    FlushBoard();
}

void GameSession::BoardMouseUp(int x, int y) {
    BeginSpoken();
    game_.BoardMouseUp(x, y);
    FlushBoard();
    EndSpoken();
}

void GameSession::RewriteRequested() {
    BeginSpoken();
    // While this is set PressAtCursor returns at once, so a key press delivered before the command
    // has finished cannot start a move in the middle of it.
    commandRunning_ = true;
    game_.SpeedButton1Click();
    commandRunning_ = false;
    FlushBoard();
    EndSpoken();
}

void GameSession::UndoRequested() {
    BeginSpoken();
    game_.Undo();
    FlushBoard();
    EndSpoken();
}

bool GameSession::SaveGame() {
    QString error;
    if (!paths_.MakeFolderFor(GameFile::SavedGame, &error) ||
        !WriteSavedGameFile(paths_.File(GameFile::SavedGame), game_.TakeSnapshot(), &error)) {
        emit ErrorOccurred(error);
        return false;
    }
    ShowInfo(tr("Игра сохранена!"));
    return true;
}

void GameSession::LoadGame() {
    QByteArray bytes;
    QString error;
    // Read before the question, so the player is not asked to confirm loading a file that is
    // missing or unreadable.
    switch (ReadFile(paths_.File(GameFile::SavedGame), kMostBytesRead, &bytes, &error)) {
        case ReadOutcome::Missing:
            ShowInfo(tr("Сохраненная игра не найдена."));
            return;
        case ReadOutcome::Failed:
            emit ErrorOccurred(error);
            return;
        case ReadOutcome::Read:
            break;
    }
    const bool yes =
        dialogs_.Confirm(dialogParent_, tr("Вы действительно хотите загрузить сохраненную игру?"));
    emit BoxClosed();
    if (!yes) return;
    // Parsed in full before the game is touched: a file that does not parse leaves the current
    // game as it was.
    const SavedGameParseResult parsed = ParseSavedGame(bytes);
    if (!parsed.game) {
        emit ErrorOccurred(parsed.error);
        return;
    }
    game_.RestoreSnapshot(*parsed.game);
    ShowInfo(tr("Загружена сохраненная игра"));
    // ShowInfo has already flushed the restored board before its box opened; this picks up only
    // what changed since.
    FlushBoard();
}

void GameSession::SetSoundOn(bool on) {
    cues_->SetSoundOn(on);
}

void GameSession::MoveCursor(CursorStep step, int pageLines) {
    const TPoint to =
        StepCursor(cursor_, step, CursorLines(game_), game_.FindLastCell(), pageLines);
    if (to == cursor_) Say(DescribeEdge(step));
    SetCursor(to);
}

void GameSession::MoveCursorToPick() {
    // With no pick on the board, or the cursor already there, no move would be heard, so the pick
    // is described instead.
    const TPoint pick = game_.FirstPick;
    if (!Game::IsOnBoard(pick) || pick == cursor_) {
        Say(DescribePick(game_));
        return;
    }
    SetCursor(pick);
}

void GameSession::SayState() {
    Say(DescribeState(game_));
}

void GameSession::PressAtCursor() {
    if (commandRunning_) return;
    const TPoint cell = cursor_;
    // Taken before the press, because the press may change the game it describes; spoken
    // afterwards, and an empty text says nothing.
    const QString idle = DescribeIdlePress(game_, cell);
    const int x = CellToPixel(cell.X) + kCellPitch / 2;
    const int y = CellToPixel(cell.Y) + kCellPitch / 2;
    BoardMouseDown(x, y);
    BoardMouseUp(x, y);
    Say(idle);
}

void GameSession::Say(const QString& text) {
    if (!text.isEmpty() && ReaderListening()) emit Spoken(text);
}

void GameSession::SetCursor(TPoint cell) {
    if (cell == cursor_) return;
    // Stored before the signal, since BoardView's slot reads the cursor back from the session.
    cursor_ = cell;
    emit CursorMoved(cell.X, cell.Y);
}

void GameSession::FlushBoard() {
    const QRegion changed = scene_.TakeChanged();
    if (!changed.isEmpty()) emit BoardChanged(changed);
    // A removed line, an undo, a load or a new board may have taken the
    // cursor's line away.
    SetCursor(ClampCursor(cursor_, CursorLines(game_)));
}

void GameSession::BeginSpoken() {
    // Only the outermost call takes the before-state. For a nested pair the depth goes 0, 1, 2, 1,
    // 0, and the text is spoken once, at the last step.
    if (spokenDepth_++ > 0) return;
    spokenTaken_ = ReaderListening();
    if (!spokenTaken_) return;
    spokenBefore_ = SpokenState::Of(game_);
    spokenEvents_ = {};
}

void GameSession::EndSpoken() {
    // The decrement comes first in the condition, so the depth stays balanced even when no reader
    // was listening at the start.
    if (--spokenDepth_ > 0 || !spokenTaken_) return;
    spokenTaken_ = false;
    const QString text = DescribeChange(spokenBefore_, game_, spokenEvents_);
    if (!text.isEmpty()) emit Spoken(text);
}

// --- GameHost -----------------------------------------------------------

void GameSession::RepaintNow() {
    // Flushed first, so the changed region is already announced when the immediate repaint is
    // asked for.
    FlushBoard();
    emit BoardRepaintNeeded();
}

void GameSession::SetBoardEnabled(bool on) {
    emit BoardEnabledChanged(on);
}

void GameSession::SetRewriteEnabled(bool on) {
    emit RewriteEnabledChanged(on);
}

void GameSession::SetUndoEnabled(bool on) {
    emit UndoEnabledChanged(on);
}

void GameSession::SetMessage(Notice notice, std::int32_t movesLeft) {
    const QString text = GameTexts::NoticeText(notice, movesLeft);
    // A later message replaces an earlier one within the same command, whereas PlayCue keeps its
    // cues in order.
    if (spokenTaken_) spokenEvents_.Message = text;
    emit MessageChanged(text);
}

void GameSession::SetMessageColour(MessageColour c) {
    emit MessageColourChanged(c);
}

void GameSession::SetStatusText(Notice notice, std::int32_t movesLeft) {
    emit StatusTextChanged(GameTexts::NoticeText(notice, movesLeft));
}

void GameSession::ShowCounters(std::int32_t movesMade, std::int32_t linesWritten) {
    emit CountersChanged(movesMade, linesWritten);
}

// Starting a timer that already runs keeps its period.
void GameSession::StartBlinkTimer() {
    if (!Timer1->isActive()) Timer1->start();
}

void GameSession::StopBlinkTimer() {
    Timer1->stop();
}

void GameSession::StartSlideTimer() {
    if (!Timer2->isActive()) Timer2->start();
}

void GameSession::StopSlideTimer() {
    Timer2->stop();
}

void GameSession::PlayCue(Cue cue) {
    if (spokenTaken_) spokenEvents_.Cues.push_back(cue);
    cues_->PlayCue(cue);
}

void GameSession::AddRecordsEntry(const std::string& entry) {
    emit RecordsEntryAdded(Q(entry));
}

void GameSession::ShowInfo(const QString& text) {
    // The board behind the modal box must show the present state while the box is open.
    FlushBoard();
    dialogs_.ShowInfo(dialogParent_, text);
    emit BoxClosed();
}

void GameSession::ShowLoss() {
    ShowInfo(GameTexts::LossText());
}

// Cancelling yields the default name, which AskText hands back as its initial text.
std::string GameSession::AskWinnerName(std::int32_t linesWritten) {
    FlushBoard();
    const QString name =
        dialogs_.AskText(dialogParent_, GameTexts::WinCaption(), GameTexts::WinPrompt(linesWritten),
                         GameTexts::DefaultWinnerName());
    emit BoxClosed();
    return name.toStdString();
}

// Blocks the calling thread, so no timer fires and nothing is painted meanwhile; whatever should
// be seen during the wait needs RepaintNow beforehand. ms must not be negative, as the cast would
// make it a huge wait.
void GameSession::Pause(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace tambly
