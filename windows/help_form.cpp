/*
 * Builds the Help window: a tab widget filling it, with the title and the scrolling rules on one
 * page and the thanks on the other. The constructor lays out the controls at fixed places for the
 * full client size, with the rules' text coming from HelpRulesLines. When the window is made
 * smaller, resizeEvent takes the missing height from the rules' box. ShowHelp only brings up the
 * window already built.
 */
#include "windows/help_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "app_identity.h"
#include "ui/game_texts.h"
#include "windows/frame_on_top.h"
#include "windows/hand_layout.h"
#include "windows/show_over_main.h"

namespace tambly {

namespace {

// Changes a copy of the label's palette, so its other colours stay as they were.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Serves as the window's fixed size, as the tab widget's size and as the full height that
// resizeEvent measures any shrinking against.
constexpr QSize kClientSize(321, 257);
constexpr int kMemoHeight = 201;

}  // namespace

// The rules are one translatable text, so a translator may change the number of lines. The context
// is spelled out because a free function has no tr() of its own. split() keeps empty parts, so the
// blank lines survive as empty strings and joining with line feeds gives the same text back.
QStringList HelpRulesLines() {
    // The spaces at the ends of the lines are part of the text as it was typed;
    // word wrap hides them anyway.
    return QCoreApplication::translate("tambly::TForm5",
                                       "    Цель зачеркнуть (кликнуть) все пары цифр, которые \n"
                                       "равны или в сумме дают десять, и находятся рядом \n"
                                       "справа, слева, сверху, снизу, конец одной строки \n"
                                       "начало следующей строки, за минимальное \n"
                                       "количество строк.\n"
                                       "\n"
                                       "<<< Когда ходов больше нет нажмите переписать. >>>\n"
                                       "\n"
                                       "    Подсчет количества оставшихся ходов \n"
                                       "производится на данный момент.\n"
                                       "    Когда остается один ход кнопка одна из пар кнопок \n"
                                       "для этого хода \n"
                                       "мигает при нажатии кнопки \"Переписать\".\n"
                                       "    Количество ходов это сколько ходов Вы можете \n"
                                       "сделать не включая ходы которые могут появиться.\n"
                                       "\n"
                                       "Пустые строки автоматически удаляются, а нижние\n"
                                       "подтягиваются вверх. После этого ходы можно \n"
                                       "отменять до этого момента.\n"
                                       "\n"
                                       "Если все игровое поле заполнится вы проиграете.")
        .split(QLatin1Char('\n'));
}

// Qt::Window makes this a separate window although it has a parent. With CustomizeWindowHint the
// title bar gets just the parts named here: title, system menu and close button, without minimise
// or maximise.
TForm5::TForm5(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow) {
    SetUpSecondaryWindow(this, tr("Справка"), kClientSize);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(QRect(QPoint(0, 0), kClientSize));

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The page joins the tabs before its labels are made: it then has the window's font, and
    // MakeLabel measures the text with it.
    PageControl1->addTab(TabSheet1, tr("О программе"));

    Label1 = MakeLabel(TabSheet1, "Label1",
                       tr("Игра %1 %2").arg(GameTexts::GameName(), QLatin1String(kVersion)), 0, 0);

    // Kept empty: a spare line beside the title.
    Label13 = new QLabel(TabSheet1);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setGeometry(96, 0, 206, 13);

    Memo1 = new QPlainTextEdit(TabSheet1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 24, 305, kMemoHeight);
    Memo1->setReadOnly(true);  // still selectable and scrollable
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A bar that is there from the start keeps the width for wrapping the same, whatever the
    // length of the text.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(HelpRulesLines().join(QLatin1Char('\n')));
    // Comes after Memo1 has its parent, which the drawn frame needs for its own. The frame follows
    // later moves and resizes of the box by itself, so resizeEvent need not mention it.
    KeepFrameOnTop(Memo1);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, tr("Благодарности"));

    Label11 = MakeLabel(TabSheet3, "Label11", tr("Большое спасибо!!!"), 104, 48);
    SetTextColour(Label11, QColor(128, 0, 0));

    Label10 =
        new QLabel(tr("Однокурсникам, которые подали идею этой игры и проверяли каждую её версию."),
                   TabSheet3);
    Label10->setObjectName(QStringLiteral("Label10"));
    // The width is fixed so that the sentence wraps; MakeLabel would size the label to its text
    // instead.
    Label10->setGeometry(80, 72, 161, 57);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(Label10, QColor(0, 0, 255));

    // The rules' page is chosen once, here; ShowHelp itself selects no tab.
    PageControl1->setCurrentIndex(0);
}

// Qt holds back the resize event of a window not yet shown, so the size set early in the
// constructor does not lead here before PageControl1 and Memo1 exist.
void TForm5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Made shorter to fit a small screen: the rules' box gives up the height
    // and scrolls, everything else keeps its place.
    PageControl1->resize(size());
    // The box loses exactly the height the window lost: at the full 257 it keeps 201, at 200 it
    // gets 201 - 57 = 144. Starting from the constants and not from the present height keeps
    // repeated resizes from adding up.
    Memo1->resize(Memo1->width(), kMemoHeight - (kClientSize.height() - height()));
}

void TForm5::ShowHelp() {
    ShowCentredOver(this, mainWindow_);
}

}  // namespace tambly
