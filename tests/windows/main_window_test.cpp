// The main window driven with real mouse and wheel events on the offscreen
// platform: the mouse protocol, the blink, scrolling, the new game, and what the
// board image shows.

#include "windows/main_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "tests/support/fake_audio.h"
#include "tests/support/main_window_fixture.h"
#include "ui/board_view.h"

namespace tambly {
namespace {

class MainWindowTest : public testing::MainWindowFixture {
  protected:
    QStringList played;

    void SetUp() override {
        MakeWindow(std::make_unique<testing::RecordingOutput>(&played),
                   {"write", "Destroy", "NonDestroy", "back", "Del_line"});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        SetClientHeight(568);
    }

    void TearDown() override {
        // No test here expects an error box.
        EXPECT_EQ(dialogs.errors, QStringList());
        MainWindowFixture::TearDown();
    }

    void SetClientHeight(int h) {
        form->resize(352, form->height() + h - form->Client()->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(form->Client()->height(), h);
    }

    static QPoint CellCentre(int column, int line) {
        return {CellToPixel(column) + 12, CellToPixel(line) + 12};
    }

    void Press(QPoint p) { QTest::mousePress(Control<BoardView>("Image2"), Qt::LeftButton, {}, p); }
    void Release(QPoint p) {
        QTest::mouseRelease(Control<BoardView>("Image2"), Qt::LeftButton, {}, p);
    }
    void ClickCell(int c, int l) {
        Press(CellCentre(c, l));
        Release(CellCentre(c, l));
    }

    // A wheel turned over the board: the board image passes it on to the
    // client area, where it is handled (Qt propagates only wheel events that
    // come from the window system, so the test hands it to the client area).
    void Wheel(int steps) {
        const QPoint at(20, 20);
        QWheelEvent event(at, form->Client()->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->Client(), &event);
    }

    QLabel* StatusPanel(int i) const {
        return Control<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
    }
    QString Panel(int i) const { return StatusPanel(i)->text(); }

    // The cell's own 25 x 25 pixels, which no neighbour's frame overlaps once
    // the full redraw has finished.
    QImage CellPixels(int c, int l) const {
        return BoardPixels(QRect(CellToPixel(c), CellToPixel(l), 25, 25));
    }
    QImage FrameOnly(Frame frame) const {
        BoardScene bare;
        bare.DrawSprite(1, 1, frame);
        return BoardImage(bare, Art(), QRect(0, 0, 25, 25));
    }
};

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Тамбли 2.0 beta"));
    EXPECT_EQ(Control<BoardView>("Image2")->geometry(), QRect(8, 0, 225, 2500));
    EXPECT_EQ(Control<QWidget>("RightBorder")->geometry(), QRect(233, 0, 1, 2500));
    EXPECT_EQ(Control<QWidget>("BottomBorder")->geometry(), QRect(8, 2500, 226, 1));
    EXPECT_EQ(Control<QAbstractButton>("SpeedButton1")->geometry(), QRect(256, 40, 73, 65));
    EXPECT_EQ(Control<QToolButton>("SpeedButton2")->geometry(), QRect(256, 144, 73, 22));
    EXPECT_EQ(Control<QToolButton>("SpeedButton2")->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(Control<QToolButton>("SpeedButton3")->geometry(), QRect(256, 200, 73, 73));
    EXPECT_FALSE(Control<QToolButton>("SpeedButton3")->isEnabled());
    EXPECT_EQ(Control<QLabel>("Label1")->pos(), QPoint(256, 112));
    EXPECT_EQ(Control<QLabel>("Label2")->text(), QStringLiteral("Ходов:"));
    EXPECT_EQ(Control<QLabel>("Label3")->text(), QStringLiteral("Строк:"));
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLabel>("Label5")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QWidget>("StatusBar1")->geometry(),
              QRect(0, 568 - 19, form->Client()->width(), 19));
    EXPECT_FALSE(Control<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_TRUE(Control<QAction>("Sound1")->isChecked());
    EXPECT_TRUE(Control<QAction>("Showlogo1")->isChecked());
}

// The menu icons come with the menu's first opening; their red ground is see-through.
TEST_F(MainWindowTest, MenuIconsShowWithTheirMenuAndRedIsTransparent) {
    QMenu* game = Control<QMenu>("Game1");
    for (const char* name : {"New1", "Save1", "Open1", "Score1", "Exit1"})
        EXPECT_TRUE(Control<QAction>(name)->icon().isNull()) << name;
    game->popup(form->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    game->hide();
    game->popup(form->mapToGlobal(QPoint(0, 0)));  // a second opening changes nothing
    game->hide();
    for (const char* name : {"New1", "Save1", "Open1", "Score1", "Exit1"}) {
        SCOPED_TRACE(name);
        const QImage pixels =
            Control<QAction>(name)->icon().pixmap(16, 16).toImage().convertToFormat(
                QImage::Format_ARGB32);
        ASSERT_FALSE(pixels.isNull());
        int seeThrough = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb p = pixels.pixel(x, y);
                if (qAlpha(p) == 0) ++seeThrough;
                EXPECT_FALSE(qAlpha(p) == 255 && p == qRgb(255, 0, 0)) << x << "," << y;
            }
        }
        EXPECT_GT(seeThrough, 0);
    }
    // The Help menu's icon waits for its own menu.
    EXPECT_TRUE(Control<QAction>("Help2")->icon().isNull());
}

TEST_F(MainWindowTest, BoardShowsThePenCursorOnceThePointerComesOverIt) {
    auto* board = Control<BoardView>("Image2");
    EXPECT_EQ(board->cursor().shape(), Qt::ArrowCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), board->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(board, &enter);
    ASSERT_EQ(board->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(board->cursor().hotSpot(), QPoint(0, 0));  // the pencil's tip
    const QImage pen = board->cursor().pixmap().toImage();
    EXPECT_EQ(pen.size(), QSize(32, 32));
    EXPECT_EQ(
        pen.convertToFormat(QImage::Format_ARGB32),
        QImage(QStringLiteral(":/images/pen_cursor.png")).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(MainWindowTest, MouseProtocolWithRealEvents) {
    // Press and release on another cell: the cue at the press, nothing picked.
    Press(CellCentre(2, 1));
    EXPECT_EQ(played, QStringList{QStringLiteral("write")});
    Release(CellCentre(3, 1));
    EXPECT_EQ(Rules().FirstPick, kNoPick);

    // Right and middle buttons do nothing.
    played.clear();
    QTest::mouseClick(Control<BoardView>("Image2"), Qt::RightButton, {}, CellCentre(2, 1));
    QTest::mouseClick(Control<BoardView>("Image2"), Qt::MiddleButton, {}, CellCentre(2, 1));
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(Rules().FirstPick, kNoPick);

    // A press on column 1 released a little left of the image still picks it.
    Press(CellCentre(1, 1));
    Release(QPoint(-20, 12));
    EXPECT_EQ(Rules().FirstPick, (TPoint{1, 1}));

    // The second cell judges the pair: 1 above 1 in column 1.
    played.clear();
    ClickCell(1, 2);
    EXPECT_EQ(played, (QStringList{QStringLiteral("write"), QStringLiteral("Destroy")}));
    EXPECT_FALSE(Control<BoardView>("Image2")->isEnabled());
    EXPECT_FALSE(Control<QAbstractButton>("SpeedButton1")->isEnabled());
    EXPECT_TRUE(Control<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_TRUE(testing::Find<QTimer>(Session(), "Timer1")->isActive());
    EXPECT_EQ(testing::Find<QTimer>(Session(), "Timer1")->interval(), 100);
}

TEST_F(MainWindowTest, BlinkTimelineEndsInARefresh) {
    ClickCell(8, 3);
    ClickCell(9, 3);
    ASSERT_TRUE(testing::Find<QTimer>(Session(), "Timer1")->isActive());
    testing::Find<QTimer>(Session(), "Timer1")->stop();  // the ticks are driven by hand below
    Game& g = Rules();
    g.BlinkRunning = true;
    for (int tick = 1; tick <= 5; ++tick) {
        g.Timer1Timer();
        EXPECT_EQ(g.AnimFrame, tick);
        EXPECT_NE(CellPixels(8, 3), FrameOnly(EmptyFrame)) << "tick " << tick;
    }
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("0"))
        << "the counter lags until the refresh";
    g.Timer1Timer();
    EXPECT_EQ(CellPixels(8, 3), FrameOnly(EmptyFrame));
    EXPECT_EQ(CellPixels(9, 3), FrameOnly(EmptyFrame));
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("1"));
    EXPECT_TRUE(Control<BoardView>("Image2")->isEnabled());
    EXPECT_TRUE(Control<QAbstractButton>("SpeedButton1")->isEnabled());
}

TEST_F(MainWindowTest, BoardImageShowsFramesDigitsAndBorders) {
    // A digit cell: the normal frame with ink of the digit inside it.
    const QImage cell = CellPixels(5, 1);
    const QImage frame = FrameOnly(NormalFrame);
    EXPECT_NE(cell, frame);
    int ink = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) != frame.pixel(x, y)) {
                ++ink;
                EXPECT_GE(x, 9) << "digit ink left of (10, 6)";
                EXPECT_GE(y, 5) << "digit ink above (10, 6)";
            }
    EXPECT_GT(ink, 5);
    // An empty cell of line 4 is the empty frame exactly.
    EXPECT_EQ(CellPixels(4, 4), FrameOnly(EmptyFrame));
    // The grid's last column and line come from the two border strips.
    EXPECT_EQ(Control<QWidget>("RightBorder")->palette().color(QPalette::Window),
              QColor(112, 167, 234));
}

TEST_F(MainWindowTest, WheelScrollsByLinesAndReportsThem) {
    EXPECT_EQ(Panel(1), QStringLiteral("Строки - 1 до 21"));
    Wheel(1);  // up at the top: no move, panel rewritten
    EXPECT_EQ(Control<BoardView>("Image2")->y(), 0);
    EXPECT_EQ(Panel(1), QStringLiteral("Строки - 1 до 21"));
    Wheel(-1);
    EXPECT_EQ(Control<BoardView>("Image2")->y(), -25);
    EXPECT_EQ(Panel(1), QStringLiteral("Строки - 2 до 22"));
    EXPECT_EQ(Control<QWidget>("BottomBorder")->y(), -25 + 2500);
    for (int i = 0; i < 77; ++i) Wheel(-1);
    EXPECT_EQ(Panel(1), QStringLiteral("Строки - 79 до 99"));
    const int lowest = Control<BoardView>("Image2")->y();
    Wheel(-1);
    EXPECT_EQ(Control<BoardView>("Image2")->y(), lowest);
    EXPECT_EQ(Panel(1), QStringLiteral("Строки - 79 до 99"));
    // A taller window brings the board down by whole lines.
    SetClientHeight(568 + 60);
    EXPECT_EQ(Control<BoardView>("Image2")->y(), lowest + 50);
}

TEST_F(MainWindowTest, NewGameAsksThenStartsAfresh) {
    ClickCell(8, 3);
    ClickCell(9, 3);
    Rules().StopAnimations();
    Wheel(-3);
    Control<QAction>("Sound1")->setChecked(false);
    StatusPanel(0)->setText(QStringLiteral("Еще есть 2 хода"));

    dialogs.answer = false;
    form->New1Click();
    EXPECT_EQ(Rules().Cells[9][3].Digit, 0) << "cancel changes nothing";

    dialogs.answer = true;
    form->New1Click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Вы действительно хотите начать новую игру?"));
    EXPECT_EQ(Rules().Cells[9][3].Digit, 9);
    EXPECT_EQ(Control<BoardView>("Image2")->y(), 0);
    EXPECT_EQ(Panel(0), QString());
    EXPECT_TRUE(Panel(1).startsWith(QStringLiteral("Строки - 1 до ")));
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLabel>("Label5")->text(), QStringLiteral("3"));
    EXPECT_FALSE(Control<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_TRUE(Control<QAction>("Sound1")->isChecked()) << "the stored option comes back";
    EXPECT_EQ(form->size(), QSize(352, 617)) << "the stored size comes back";
}

// A new board starts the clear sound's escalation afresh: the pair after it
// sounds as a first pair ("Destroy"), not as a second ("Destroy2", whose file
// is missing here, so a second pair would be silent).
TEST_F(MainWindowTest, NewGameStartsTheClearSoundAfresh) {
    ClickCell(8, 3);
    ClickCell(9, 3);
    ASSERT_EQ(played.count(QStringLiteral("Destroy")), 1);
    form->New1Click();
    played.clear();
    ClickCell(8, 3);
    ClickCell(9, 3);
    EXPECT_EQ(played, (QStringList{QStringLiteral("write"), QStringLiteral("write"),
                                   QStringLiteral("Destroy")}));
}

TEST_F(MainWindowTest, SettingsAreReadAtSetUpAndWrittenAtTheEnd) {
    form->move(40, 50);
    Control<QAction>("Showlogo1")->setChecked(false);
    form->FormDestroy();
    QFile ini(dir.filePath(QStringLiteral("kelvor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("[Position]\r\nX=40\r\nY=50\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sound=1\r\nShowlogo=0\r\n")) << text.toStdString();
    ini.close();

    // A stored place wholly off every screen falls back to the default place.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(
        "[Size]\r\nWidth=0x190\r\nHeight=$258\r\n[Position]\r\nX=-20000\r\nY=30000\r\n"
        "[Options]\r\nSound=0\r\nShowlogo=yes\r\n");
    ini.close();
    form->New1Click();
    EXPECT_EQ(form->size(), QSize(400, 600));
    EXPECT_EQ(form->pos(), QPoint(10, 10));
    EXPECT_FALSE(Control<QAction>("Sound1")->isChecked());
    EXPECT_TRUE(Control<QAction>("Showlogo1")->isChecked());
}

// A FIFO at the settings' name has no writer: the window does not wait for
// one and takes the defaults, as for any settings file it cannot read.
TEST_F(MainWindowTest, AFifoAtTheSettingsNameGivesTheDefaultsWithoutWaiting) {
    form->resize(400, 600);
    Control<QAction>("Sound1")->setChecked(false);
    const QByteArray ini = QFile::encodeName(dir.filePath(QStringLiteral("kelvor.ini")));
    unlink(ini.constData());
    ASSERT_EQ(mkfifo(ini.constData(), 0600), 0);
    form->New1Click();
    EXPECT_EQ(form->size(), QSize(352, 617));
    EXPECT_TRUE(Control<QAction>("Sound1")->isChecked());
}

}  // namespace
}  // namespace tambly
