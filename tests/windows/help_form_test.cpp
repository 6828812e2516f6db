// The Help window: layout, the rules text to the letter, and the kept tab.

#include "windows/help_form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "ui/interface_font.h"

using tambly::TForm5;
using tambly::testing::Find;

class HelpFormTest : public QObject {
    Q_OBJECT

  private slots:
    void windowHasAFixedFrameWithACloseBoxOnly() {
        TForm5 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Справка"));
        QCOMPARE(form.size(), QSize(321, 257));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(form.windowType(), Qt::Window);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form.isVisible());
    }

    void controlsStandWhereTheyBelong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");  // empty: sized to its text
        QTest::newRow("PageControl1") << "PageControl1" << QPoint(0, 0) << QSize(321, 257);
        QTest::newRow("Label1") << "Label1" << QPoint(0, 0) << QSize();
        QTest::newRow("Label13") << "Label13" << QPoint(96, 0) << QSize(206, 13);
        QTest::newRow("Memo1") << "Memo1" << QPoint(0, 24) << QSize(305, 201);
        QTest::newRow("Label11") << "Label11" << QPoint(104, 48) << QSize();
        QTest::newRow("Label10") << "Label10" << QPoint(80, 72) << QSize(161, 57);
    }
    void controlsStandWhereTheyBelong() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        TForm5 form;
        tambly::testing::CheckControlPlace(form, name, place, size);
    }

    void tabsAreInOrderAndTheFirstIsOpen() {
        TForm5 form;
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->count(), 2);
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->tabText(0), QStringLiteral("О программе"));
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->tabText(1),
                 QStringLiteral("Благодарности"));
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->widget(0),
                 Find<QWidget>(form, "TabSheet1"));
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->widget(1),
                 Find<QWidget>(form, "TabSheet3"));
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
        QCOMPARE(Find<QLabel>(form, "Label1")->parentWidget(), Find<QWidget>(form, "TabSheet1"));
        QCOMPARE(Find<QPlainTextEdit>(form, "Memo1")->parentWidget(),
                 Find<QWidget>(form, "TabSheet1"));
        QCOMPARE(Find<QLabel>(form, "Label10")->parentWidget(), Find<QWidget>(form, "TabSheet3"));
    }

    void labelsCarryTheirTextsAndColours() {
        TForm5 form;
        QCOMPARE(Find<QLabel>(form, "Label1")->text(), QStringLiteral("Игра Тамбли 2.0"));
        QCOMPARE(Find<QLabel>(form, "Label13")->text(), QString());
        QCOMPARE(Find<QLabel>(form, "Label11")->text(), QStringLiteral("Большое спасибо!!!"));
        QCOMPARE(Find<QLabel>(form, "Label11")->palette().color(QPalette::WindowText),
                 QColor(128, 0, 0));
        QVERIFY(!Find<QLabel>(form, "Label10")->text().isEmpty());
        QVERIFY(Find<QLabel>(form, "Label10")->wordWrap());
        QVERIFY(
            Find<QLabel>(form, "Label10")->heightForWidth(Find<QLabel>(form, "Label10")->width()) <=
            Find<QLabel>(form, "Label10")->height());
        QCOMPARE(Find<QLabel>(form, "Label10")->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
    }

    void memoHoldsTheRulesLineForLine() {
        // Typed out again here, blanks at both ends included.
        const QStringList expected = {
            "    Цель зачеркнуть (кликнуть) все пары цифр, которые ",
            "равны или в сумме дают десять, и находятся рядом ",
            "справа, слева, сверху, снизу, конец одной строки ",
            "начало следующей строки, за минимальное ",
            "количество строк.",
            "",
            "<<< Когда ходов больше нет нажмите переписать. >>>",
            "",
            "    Подсчет количества оставшихся ходов ",
            "производится на данный момент.",
            "    Когда остается один ход кнопка одна из пар кнопок ",
            "для этого хода ",
            "мигает при нажатии кнопки \"Переписать\".",
            "    Количество ходов это сколько ходов Вы можете ",
            "сделать не включая ходы которые могут появиться.",
            "",
            "Пустые строки автоматически удаляются, а нижние",
            "подтягиваются вверх. После этого ходы можно ",
            "отменять до этого момента.",
            "",
            "Если все игровое поле заполнится вы проиграете.",
        };
        TForm5 form;
        const QStringList lines =
            Find<QPlainTextEdit>(form, "Memo1")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 21);
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(lines.at(i) == expected.at(i),
                     qPrintable(QStringLiteral("line %1").arg(i + 1)));
        }
    }

    void memoIsReadOnlyButSelectableWrappedAndScrollable() {
        TForm5 form;
        form.ShowHelp();
        const QString before = Find<QPlainTextEdit>(form, "Memo1")->toPlainText();
        Find<QPlainTextEdit>(form, "Memo1")->setFocus();
        QTest::keyClicks(Find<QPlainTextEdit>(form, "Memo1"), QStringLiteral("xyz"));
        QTest::keyClick(Find<QPlainTextEdit>(form, "Memo1"), Qt::Key_Backspace);
        QCOMPARE(Find<QPlainTextEdit>(form, "Memo1")->toPlainText(), before);
        QVERIFY(Find<QPlainTextEdit>(form, "Memo1")->isReadOnly());
        QVERIFY(Find<QPlainTextEdit>(form, "Memo1")->textInteractionFlags() &
                Qt::TextSelectableByMouse);
        QCOMPARE(Find<QPlainTextEdit>(form, "Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(Find<QPlainTextEdit>(form, "Memo1")->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOn);
    }

    // Each hard-wrapped line of the rules fits the memo's width, so word wrap
    // never puts a lone word on a line of its own.
    void everyLineOfTheRulesFitsTheMemo() {
        TForm5 form;
        const QFontInfo face(Find<QPlainTextEdit>(form, "Memo1")->font());
        QVERIFY2(face.family() == QLatin1String(tambly::kInterfaceFamily),
                 qPrintable(QStringLiteral("the memo is set in %1: is fonts-liberation2 installed?")
                                .arg(face.family())));
        form.ShowHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QFontMetrics metrics(Find<QPlainTextEdit>(form, "Memo1")->font());
        const int room =
            Find<QPlainTextEdit>(form, "Memo1")->viewport()->width() -
            2 * qCeil(Find<QPlainTextEdit>(form, "Memo1")->document()->documentMargin());
        int line = 0;
        for (QTextBlock block = Find<QPlainTextEdit>(form, "Memo1")->document()->begin();
             block.isValid(); block = block.next()) {
            ++line;
            QVERIFY2(block.layout()->lineCount() <= 1,
                     qPrintable(QStringLiteral("line %1 wraps: %2").arg(line).arg(block.text())));
            const int width = metrics.horizontalAdvance(block.text().trimmed());
            QVERIFY2(width <= room,
                     qPrintable(QStringLiteral("line %1 is %2 px wide, the memo has %3")
                                    .arg(line)
                                    .arg(width)
                                    .arg(room)));
        }
        QCOMPARE(line, 21);
    }

    void theTabLeftOpenIsOpenAgainNextTime() {
        QWidget main;
        main.setGeometry(50, 60, 352, 617);
        main.show();
        TForm5 form(&main);
        form.ShowHelp();
        const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
        QVERIFY(offset.manhattanLength() <= 2);
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        form.ShowHelp();
        QVERIFY(form.isVisible());
        QCOMPARE(Find<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
    }
};

QTEST_MAIN(HelpFormTest)
#include "help_form_test.moc"
