#include "windows/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "app_identity.h"
#include "storage/settings_file.h"
#include "ui/board_view.h"
#include "ui/dialogs.h"
#include "ui/game_session.h"
#include "ui/game_texts.h"
#include "ui/interface_font.h"
#include "ui/scaled_art.h"
#include "ui/spoken_changes.h"
#include "ui/spoken_notice.h"
#include "windows/caption_label.h"
#include "windows/frame_extents.h"
#include "windows/hand_layout.h"
#include "windows/menu_bar_line.h"
#include "windows/side_column.h"
#include "windows/spoken_menu_titles.h"
#include "windows/status_line.h"
#include "windows/window_fit.h"

namespace tambly {

namespace {

// Menu icons are drawn on pure red, which stands for "transparent", at the
// scale of the screen the menu is on.
QIcon MenuIcon(const char* path, qreal devicePixelRatio) {
    QPixmap pixmap = QPixmap::fromImage(ArtForRatio(QString::fromLatin1(path), devicePixelRatio));
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 0), Qt::MaskInColor));
    return QIcon(pixmap);
}

QWidget* MakeBorder(const QString& name, QRect geometry, int lineWidth, QWidget* parent) {
    const Qt::Orientation orientation = geometry.width() == 1 ? Qt::Vertical : Qt::Horizontal;
    auto* border =
        new BoardEdge(orientation, lineWidth, QColor::fromRgb(TForm1::kGridColour), parent);
    border->setObjectName(name);
    border->setGeometry(geometry);
    return border;
}

// The column right of the board at its design tops, with the controls'
// heights: the rewrite button, the message line, the undo button and the
// counters' panel.
const QList<int> kColumnTops{40, 112, 144, 200};
const QList<int> kColumnHeights{65, 13, 22, 73};

// The menu bar's own style with the lone Alt turned on, which Qt leaves to
// the style and which styles other than the Windows one turn off.
class AltKeyMenuStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // A title the keys reached is drawn as an open menu's title is: the
    // base style marks it only while its menu is open, and the lone Alt
    // opens none. A title under the mouse stays as the base style draws it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* bar = qobject_cast<const QMenuBar*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && bar != nullptr && item != nullptr && bar->hasFocus() &&
            (option->state & State_Selected)) {
            QStyleOptionMenuItem reached(*item);
            reached.state |= State_Sunken;
            QProxyStyle::drawControl(element, &reached, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The rewrite button turns itself off while it searches, and Qt would hand
// its focus on to the undo button, where the next Space takes a move back.
// It keeps the focus instead: keys pass it by while it is off, and it takes
// them again when it comes back on.
class RewriteButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    bool focusNextPrevChild(bool next) override {
        if (!isEnabled()) return true;
        return QToolButton::focusNextPrevChild(next);
    }
};

// Gives the board the pen cursor when the pointer first comes over it: the
// cursor is read and made for the X server then, not at every start.
class PenCursorAtFirstEnter : public QObject {
  public:
    explicit PenCursorAtFirstEnter(QWidget* board) : QObject(board) {
        board->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            auto* board = static_cast<QWidget*>(watched);
            board->removeEventFilter(this);
            // The pencil's tip is its hot spot, at every scale.
            board->setCursor(
                QCursor(QPixmap::fromImage(ArtForRatio(QStringLiteral(":/images/pen_cursor.png"),
                                                       board->devicePixelRatioF())),
                        0, 0));
            deleteLater();
        }
        return false;
    }
};

// With a screen reader, Qt's accessibility bridge holds back each key from
// the window system until the screen reader has seen it, and then posts a
// copy, which carries no time. A copy of Alt asks for shortcuts once more, and
// when it comes after the Alt was released (the screen reader answered late),
// the menu bar takes it for a second lone Alt and turns off the keyboard mode
// it has just turned on. The menu bar hears only the window system's Alt.
class AltHeardOnce : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta) && key->timestamp() == 0 &&
               !event->spontaneous() && QAccessible::isActive();
    }
};

}  // namespace

TForm1::TForm1(GameSession& session, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), session_(session), dialogs_(dialogs) {
    setWindowTitle(GameTexts::Title());
    session_.SetDialogParent(this);
    BuildControls();
    BuildMenu();
    SetUpMenuKeys();
    ConnectSession();
    client_->setMinimumSize(kMinimumClient);
    setMinimumSize(minimumSizeHint());
    const Settings defaults;
    resize(defaults.Width, defaults.Height);
    session_.SetUpBoard();
    FormCreate();
}

TForm1::~TForm1() = default;

bool TForm1::SoundOn() const {
    return Sound1->isChecked();
}

bool TForm1::ShowLogoOn() const {
    return Showlogo1->isChecked();
}

void TForm1::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFont(InterfaceFont());
    setCentralWidget(client_);
    client_->installEventFilter(this);

    Image2 = new BoardView(session_, client_);
    notices_ = new SpokenNotices(client_);
    Image2->move(kBoardLeft, 0);

    const int line = Image2->Art().LineWidth();
    RightBorder =
        MakeBorder(QStringLiteral("RightBorder"),
                   QRect(kBoardLeft + kBoardImageWidth, 0, 1, kBoardImageHeight), line, client_);
    BottomBorder =
        MakeBorder(QStringLiteral("BottomBorder"),
                   QRect(kBoardLeft, kBoardImageHeight, kBoardImageWidth + 1, 1), line, client_);

    // The rewrite button: caption on top, the arrow under it.
    auto* rewrite = new RewriteButton(client_);
    rewrite->setObjectName(QStringLiteral("SpeedButton1"));
    rewrite->setGeometry(kRewriteButton);
    rewrite->setAccessibleName(tr("Переписать"));
    auto* rewriteLayout = new QVBoxLayout(rewrite);
    rewriteLayout->setContentsMargins(2, 5, 2, 5);
    rewriteLayout->setSpacing(1);
    auto* rewriteCaption = new QLabel(tr("Переписать"), rewrite);
    auto* rewriteGlyph = new QLabel(rewrite);
    rewriteGlyph->setPixmap(QPixmap::fromImage(
        ArtForRatio(QStringLiteral(":/images/rewrite_arrow.png"), devicePixelRatioF())));
    for (QLabel* part : {rewriteCaption, rewriteGlyph}) {
        part->setAlignment(Qt::AlignHCenter);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        rewriteLayout->addWidget(part);
    }
    SpeedButton1 = rewrite;

    Label1 = MakeLabel(client_, "Label1", QString(), 256, 112);
    Label1->setAccessibleDescription(tr("Сообщение"));

    SpeedButton2 = new QToolButton(client_);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(256, 144, 73, 22);
    SpeedButton2->setText(tr("Отмена"));
    SpeedButton2->setIcon(QIcon(QPixmap::fromImage(
        ArtForRatio(QStringLiteral(":/images/undo_arrow.png"), devicePixelRatioF()))));
    SpeedButton2->setIconSize(QSize(14, 14));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    SpeedButton3 = new QToolButton(client_);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setGeometry(256, 200, 73, 73);
    SpeedButton3->setEnabled(false);
    // Only the counters' raised panel: neither the keys nor a screen reader
    // stop on it.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);

    // The captions are not read on their own: each counter's accessible name
    // says what it counts.
    Label2 = MakeCaptionLabel(client_, "Label2", tr("Ходов:"), 264, 216);
    Label4 = MakeLabel(client_, "Label4", QStringLiteral("0"), 304, 216);
    Label3 = MakeCaptionLabel(client_, "Label3", tr("Строк:"), 264, 240);
    Label5 = MakeLabel(client_, "Label5", QStringLiteral("3"), 304, 240);

    // Tab goes from the board to the two buttons; the board has the keys first.
    setTabOrder(Image2, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    Image2->setFocus();
    // Tab passes the undo button by while it is off; a player who cannot see
    // it hears so.
    Image2->installEventFilter(this);
    SpeedButton1->installEventFilter(this);

    StatusBar1 = new StatusLine(client_);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAutoFillBackground(true);
    const int widths[3] = {130, 130, 50};
    // What a screen reader says each panel is for; the third is unused.
    const QString kPanelRoles[3] = {tr("Ходы"), tr("Видимые строки"), QString()};
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 1, widths[i] - 2, kStatusBarHeight - 1);
        panel->setIndent(2);
        StatusPanels[i] = panel;
        panel->setAccessibleDescription(kPanelRoles[i]);
        x += widths[i];
    }
    LayOutStatusBar();
}

void TForm1::BuildMenu() {
    auto add = [this](QMenu* menu, const char* name, const QString& text, const char* icon) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (icon) {
            // Decoded when its menu first opens, not while the game starts.
            connect(
                menu, &QMenu::aboutToShow, action,
                [menu, action, icon] {
                    action->setIcon(MenuIcon(icon, menu->devicePixelRatioF()));
                },
                Qt::SingleShotConnection);
        }
        action->setIconVisibleInMenu(true);
        return action;
    };
    QMenu* game = menuBar()->addMenu(tr("Игра"));
    game->setObjectName(QStringLiteral("Game1"));
    New1 = add(game, "New1", tr("Новая"), ":/images/menu_new.png");
    game->addSeparator()->setObjectName(QStringLiteral("N3"));
    Save1 = add(game, "Save1", tr("Сохранить"), ":/images/menu_save.png");
    Open1 = add(game, "Open1", tr("Загрузить"), ":/images/menu_open.png");
    game->addSeparator()->setObjectName(QStringLiteral("N1"));
    Score1 = add(game, "Score1", tr("Рекорды"), ":/images/menu_score.png");
    game->addSeparator()->setObjectName(QStringLiteral("N2"));
    Exit1 = add(game, "Exit1", tr("Выход"), ":/images/menu_exit.png");

    QMenu* options = menuBar()->addMenu(tr("Опции"));
    options->setObjectName(QStringLiteral("Options1"));
    Sound1 = add(options, "Sound1", tr("Звук"), nullptr);
    Showlogo1 = add(options, "Showlogo1", tr("Показывать заставку"), nullptr);
    for (QAction* option : {Sound1, Showlogo1}) {
        option->setCheckable(true);
        option->setChecked(true);
    }

    QMenu* help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("Help1"));
    Help2 = add(help, "Help2", tr("Справка"), ":/images/menu_help.png");
    About1 = add(help, "About1", tr("About"), nullptr);

    connect(New1, &QAction::triggered, this, [this] { New1Click(); });
    // Saving and loading are the session's own: the menu goes straight to it.
    connect(Save1, &QAction::triggered, &session_, &GameSession::SaveGame);
    connect(Open1, &QAction::triggered, &session_, &GameSession::LoadGame);
    connect(Score1, &QAction::triggered, this, &TForm1::ShowRecordsRequested);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(Help2, &QAction::triggered, this, &TForm1::ShowHelpRequested);
    connect(About1, &QAction::triggered, this, &TForm1::ShowAboutRequested);
    connect(Showlogo1, &QAction::toggled, this, &TForm1::ShowLogoChanged);
}

void TForm1::SetUpMenuKeys() {
    auto* style = new SeamlessMenuBarStyle(new AltKeyMenuStyle(QApplication::style()->name()));
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    qApp->installEventFilter(new AltHeardOnce(this));
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("MenuKey"));
    connect(f10, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    // Qt tells a screen reader nothing of a menu item's check mark: the
    // mark is said after the item, for the keys and the pointer alike.
    for (QAction* option : {Sound1, Showlogo1}) {
        connect(option, &QAction::hovered, this, [this, option] {
            if (!session_.ReaderListening()) return;
            QTimer::singleShot(0, this, [this, option] {
                notices_->Say(option->isChecked() ? tr("отмечено") : tr("не отмечено"));
            });
        });
    }
    auto* titles = new SpokenMenuTitles(menuBar(), session_);
    connect(titles, &SpokenMenuTitles::TitleOpened, notices_, &SpokenNotices::Say);
    // A menu opened by an arrow key comes up with its first item already
    // highlighted, and Qt tells a screen reader so before the menu is on
    // screen, where it is not heard. Told again once the menu shows.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, menu, [menu] {
            QTimer::singleShot(0, menu, [menu] {
                QAction* active = menu->activeAction();
                if (active == nullptr || !menu->isVisible()) return;
                QAccessibleEvent event(menu, QAccessible::Focus);
                event.setChild(static_cast<int>(menu->actions().indexOf(active)));
                QAccessible::updateAccessibility(&event);
            });
        });
    }
}

void TForm1::ConnectSession() {
    GameSession* session = &session_;
    // The board: presses go to the rules, the redrawn picture comes back.
    connect(Image2, &BoardView::LeftPressed, session, &GameSession::BoardMouseDown);
    connect(Image2, &BoardView::LeftReleased, session, &GameSession::BoardMouseUp);
    connect(session, &GameSession::BoardChanged, Image2, &BoardView::ShowChanges);
    connect(session, &GameSession::BoardRepaintNeeded, Image2, qOverload<>(&QWidget::repaint));
    connect(session, &GameSession::BoardEnabledChanged, Image2, &QWidget::setEnabled);
    // The board's keys go to the session, which keeps the cursor; the view
    // frames it and the window scrolls to it.
    connect(session, &GameSession::CursorMoved, this,
            [this](int, int line) { ScrollToLine(line); });
    // What changed, for a screen reader.
    connect(session, &GameSession::Spoken, notices_, &SpokenNotices::Say);

    connect(SpeedButton1, &QAbstractButton::clicked, session, &GameSession::RewriteRequested);
    connect(session, &GameSession::RewriteEnabledChanged, SpeedButton1, &QWidget::setEnabled);
    connect(SpeedButton2, &QAbstractButton::clicked, session, &GameSession::UndoRequested);
    connect(session, &GameSession::UndoEnabledChanged, SpeedButton2, &QWidget::setEnabled);

    connect(session, &GameSession::MessageChanged, this, [this](const QString& text) {
        Label1->setText(text);
        Label1->adjustSize();
    });
    connect(session, &GameSession::MessageColourChanged, this, &TForm1::ShowMessageColour);
    connect(session, &GameSession::StatusTextChanged, StatusPanels[0], &QLabel::setText);
    connect(session, &GameSession::CountersChanged, this, &TForm1::ShowCounters);
    connect(session, &GameSession::ErrorOccurred, this, &TForm1::ShowError);
    connect(session, &GameSession::BoxClosed, this, &TForm1::ReturnToBoard);

    session_.SetSoundOn(Sound1->isChecked());
    connect(Sound1, &QAction::toggled, session, &GameSession::SetSoundOn);
}

void TForm1::FormCreate() {
    new PenCursorAtFirstEnter(Image2);
    Scrolling(0);
    ApplySettings();
}

void TForm1::ApplySettings() {
    const Settings s = session_.StoredSettings();
    // The window's own size; the frame the window manager adds is not counted,
    // since it differs from one desktop to the next and is unknown until shown.
    PlaceOnScreen(QPoint(s.X, s.Y), QSize(s.Width, s.Height));
    Sound1->setChecked(s.Sound);
    Showlogo1->setChecked(s.Showlogo);
}

void TForm1::PlaceOnScreen(QPoint position, QSize size) {
    // A stored size too small to use means a damaged file, not a wish: that
    // side goes back to its default. A size or place from a larger or another
    // screen is brought onto this one.
    const Settings defaults;
    const QMargins frame = KnownFrameMargins(this);
    const WindowPlace place = FitWindowToScreens(
        {position, size}, {QPoint(defaults.X, defaults.Y), QSize(defaults.Width, defaults.Height)},
        minimumSize(), frame);
    resize(place.size);
    MoveFrameTo(this, place.position, frame);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown but not yet mapped: the window manager can tell its frame now, so
    // the window is fitted before it appears rather than moved after.
    if (!event->spontaneous()) PlaceOnScreen(pos(), size());
}

void TForm1::FormDestroy() {
    Settings s;
    s.Width = width();
    s.Height = height();
    if (PlatformTellsWindowPlaces()) {
        s.X = x();
        s.Y = y();
    } else {
        // Wayland keeps a window's place from the program: what Qt reads there
        // is only the offset of the window's own frame, and the next start on
        // X11 would put the window in the corner. The stored place stays.
        const Settings stored = session_.StoredSettings();
        s.X = stored.X;
        s.Y = stored.Y;
    }
    s.Sound = Sound1->isChecked();
    s.Showlogo = Showlogo1->isChecked();
    session_.StoreSettings(s);
}

void TForm1::New1Click() {
    if (!Confirm(tr("Вы действительно хотите начать новую игру?"))) return;
    Image2->move(kBoardLeft, 0);
    session_.NewGame();
    // The whole set-up again, settings included: the window goes back to its
    // stored size and place and the options to their stored marks, on purpose.
    FormCreate();
}

bool TForm1::Save1Click() {
    return session_.SaveGame();
}

void TForm1::Open1Click() {
    session_.LoadGame();
}

void TForm1::Scrolling(int delta) {
    int top = Image2->y();
    const int clientHeight = client_->height();
    if (top < 0 && delta > 0) top += delta;
    // Ten pixels more than the board's height, as the game has always scrolled; not a slip.
    constexpr int kScrollDownLimit = 2510;
    if (top >= clientHeight - kScrollDownLimit && delta < 0) top += delta;
    Image2->move(kBoardLeft, top);
    const int visible = clientHeight - kStatusBarHeight;
    const int last = (visible - top) / kCellPitch;
    const int first = last - visible / kCellPitch + 1;
    StatusPanels[1]->setText(tr("Строки - %1 до %2").arg(first).arg(last));
    BottomBorder->move(kBoardLeft, top + kBoardImageHeight);
}

void TForm1::ScrollToLine(int line) {
    const int top = Image2->y() + CellToPixel(line);
    const int bottom = top + kCellPitch;
    const int visible = client_->height() - kStatusBarHeight;
    if (top < 0) {
        Scrolling(-top);
    } else if (bottom > visible) {
        const int lines = (bottom - visible + kCellPitch - 1) / kCellPitch;
        Scrolling(-lines * kCellPitch);
    }
}

int TForm1::VisibleLines() const {
    return std::max(1, (client_->height() - kStatusBarHeight) / kCellPitch);
}

void TForm1::FormResize() {
    Image2->SetPageLines(VisibleLines());
    LayOutStatusBar();
    LayOutSideColumn();
    const int visible = client_->height() - kStatusBarHeight;
    const int bottom = Image2->y() + kBoardImageHeight;
    Scrolling(visible > bottom ? (visible - bottom) / kCellPitch * kCellPitch : 0);
}

void TForm1::LayOutStatusBar() {
    StatusBar1->setGeometry(0, client_->height() - kStatusBarHeight, client_->width(),
                            kStatusBarHeight);
    StatusBar1->raise();
}

void TForm1::LayOutSideColumn() {
    const QList<int> tops =
        PackedTops(kColumnTops, kColumnHeights, client_->height() - kStatusBarHeight, kBoardLeft);
    SpeedButton1->move(SpeedButton1->x(), tops[0]);
    Label1->move(Label1->x(), tops[1]);
    SpeedButton2->move(SpeedButton2->x(), tops[2]);
    SpeedButton3->move(SpeedButton3->x(), tops[3]);
    LayOutCounters();
}

void TForm1::LayOutCounters() {
    // Each number 40 px right of its caption while every number fits there;
    // a longer one (the counts go up to 2147483647) would leave the panel, so
    // then each number takes its own line under its caption, ending at the
    // panel's inner edge.
    constexpr int kCaptionLeft = 264;
    constexpr int kNumberLeft = kCaptionLeft + 40;
    const int top = SpeedButton3->y();
    const int edge = SpeedButton3->geometry().right() - 3;
    const bool beside = kNumberLeft + std::max(Label4->width(), Label5->width()) - 1 <= edge;
    Label2->move(kCaptionLeft, top + (beside ? 16 : 3));
    Label3->move(kCaptionLeft, top + (beside ? 40 : 33));
    Label4->move(beside ? kNumberLeft : edge + 1 - Label4->width(), top + (beside ? 16 : 17));
    Label5->move(beside ? kNumberLeft : edge + 1 - Label5->width(), top + (beside ? 40 : 47));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == Image2 || watched == SpeedButton1)) {
        // Tab reaches the board, or Shift+Tab the rewrite button, from the
        // undo button when that is on, and past it when it is off.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool pastUndo =
            watched == Image2 ? reason == Qt::TabFocusReason : reason == Qt::BacktabFocusReason;
        if (pastUndo && !SpeedButton2->isEnabled() && session_.ReaderListening())
            notices_->Say(tr("«Отмена» недоступна"));
    }
    if (watched == client_) {
        if (event->type() == QEvent::Resize) {
            FormResize();
        } else if (event->type() == QEvent::Wheel) {
            // One step of the wheel moves the board by one line.
            wheelPending_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
            for (; wheelPending_ >= 120; wheelPending_ -= 120) Scrolling(+kCellPitch);
            for (; wheelPending_ <= -120; wheelPending_ += 120) Scrolling(-kCellPitch);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Its first letter is the Latin X, not the Cyrillic one; the question is spelt so.
    const QString kSaveQuestion = tr("Xотите сохранить игру?");
    if (Confirm(kSaveQuestion) && !Save1Click()) {
        // The game could not be kept: stay open so nothing is lost.
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

void TForm1::ShowError(const QString& text) {
    dialogs_.ShowError(this, text);
    ReturnToBoard();
}

void TForm1::ReturnToBoard() {
    // Qt gives the focus back to the control that had it before the box,
    // which may be a button the box's command has since turned off: a
    // player who cannot see it would find the keys nowhere. The board takes
    // them, and its cell is read as it gets the focus.
    Image2->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowMessageColour(MessageColour colour) {
    QPalette palette = Label1->palette();
    switch (colour) {
        case MessageColour::WindowText:
            palette.setColor(QPalette::WindowText, client_->palette().color(QPalette::WindowText));
            break;
        case MessageColour::Red:
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            break;
        case MessageColour::Green:
            palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
            break;
    }
    Label1->setPalette(palette);
}

void TForm1::ShowCounters(int movesMade, int linesWritten) {
    Label4->setText(QString::number(movesMade));
    Label4->adjustSize();
    Label5->setText(QString::number(linesWritten));
    Label5->adjustSize();
    LayOutCounters();
    // A screen reader hears a number with what it counts, and both counters
    // when it reads the status bar.
    Label4->setAccessibleName(tr("Ходов: %1").arg(movesMade));
    Label5->setAccessibleName(tr("Строк: %1").arg(linesWritten));
    StatusBar1->setAccessibleName(DescribeCounters(movesMade, linesWritten));
}

bool TForm1::Confirm(const QString& text) {
    const bool yes = dialogs_.Confirm(this, text);
    ReturnToBoard();
    return yes;
}

}  // namespace tambly
