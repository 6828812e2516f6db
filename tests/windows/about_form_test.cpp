// The About window: its layout, and the double-click that copies the address.

#include "windows/about_form.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "tab_stops.h"
#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "windows/clipboard_text.h"

using tambly::testing::Find;

namespace {

// Counts the alert sounds instead of making them.
struct CountedBeep : tambly::AlertSound {
    explicit CountedBeep(int& count) : count_(count) {}
    void Beep() override { ++count_; }

  private:
    int& count_;
};

}  // namespace
using tambly::TForm4;

class AboutFormTest : public QObject {
    Q_OBJECT

  private slots:
    void windowIsAFixedToolWindow() {
        TForm4 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(form.size(), QSize(396, 220));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.windowType(), Qt::Tool);
        QVERIFY(!form.isVisible());
    }

    // Labels size themselves to their text (an empty size below); the rest
    // have fixed boxes.
    void controlsStandWhereTheyBelong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Image1") << "Image1" << QPoint(0, 0) << QSize(401, 225);
        QTest::newRow("Label1") << "Label1" << QPoint(8, 8) << QSize();
        QTest::newRow("Label2") << "Label2" << QPoint(8, 32) << QSize();
        QTest::newRow("Label3") << "Label3" << QPoint(8, 56) << QSize();
        QTest::newRow("Label4") << "Label4" << QPoint(176, 56) << QSize();
        QTest::newRow("Label5") << "Label5" << QPoint(8, 80) << QSize();
        QTest::newRow("Button1") << "Button1" << QPoint(296, 136) << QSize(75, 25);
    }
    void controlsStandWhereTheyBelong() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        TForm4 form;
        tambly::testing::CheckControlPlace(form, name, place, size);
    }

    void controlsCarryTheirTexts() {
        TForm4 form;
        QCOMPARE(Find<QLabel>(form, "Label1")->text(), QStringLiteral("Игра \"Тамбли\""));
        QCOMPARE(Find<QLabel>(form, "Label2")->text(), QStringLiteral("Версия: 2.0 beta"));
        QVERIFY(Find<QLabel>(form, "Label3")->text().startsWith(QStringLiteral("Разработка: ")));
        QVERIFY(Find<QLabel>(form, "Label3")->text().size() >
                QStringLiteral("Разработка: ").size());
        QVERIFY(Find<QLabel>(form, "Label4")->text().contains(QLatin1Char('@')));
        QVERIFY(Find<QLabel>(form, "Label3")->geometry().right() <
                Find<QLabel>(form, "Label4")->x());  // same row, no overlap
        QCOMPARE(Find<QLabel>(form, "Label4")->toolTip(),
                 QStringLiteral("Кликни дважды чтобы скопировать в буфер"));
        QVERIFY(!Find<QLabel>(form, "Label5")->text().isEmpty());
        // Cyrillic О and К, not the Latin look-alikes.
        QCOMPARE(Find<QPushButton>(form, "Button1")->text(), QString::fromUtf16(u"\u041E\u041A"));
    }

    void labelsAreWhiteOnBlack_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void labelsAreWhiteOnBlack() {
        QFETCH(QString, name);
        TForm4 form;
        auto* label = form.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void pictureIsShownUnscaledAndClipped() {
        TForm4 form;
        QVERIFY2(Find<QLabel>(form, "Image1")->pixmap().isNull(), "decoded only when first shown");
        form.ShowAbout();
        QCOMPARE(Find<QLabel>(form, "Image1")->pixmap().size(), QSize(400, 221));
        QVERIFY(!Find<QLabel>(form, "Image1")->hasScaledContents());
        QVERIFY(Find<QLabel>(form, "Image1")->alignment() & Qt::AlignLeft);
        QVERIFY(Find<QLabel>(form, "Image1")->alignment() & Qt::AlignTop);
    }

    void buttonIsFirstInTabOrder() {
        TForm4 form;
        QCOMPARE(TabStops(&form), (QList<QWidget*>{Find<QPushButton>(form, "Button1")}));
    }

    void doubleClickCopiesTheAddressAndBeeps() {
        int beeps = 0;
        TForm4 form(nullptr, std::make_unique<CountedBeep>(beeps));
        form.ShowAbout();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("something else"));

        QTest::mouseDClick(Find<QLabel>(form, "Label4"), Qt::LeftButton);

        QCOMPARE(clipboard->text(), Find<QLabel>(form, "Label4")->text());
        QCOMPARE(beeps, 1);
    }

    void copiedTextNeverCarriesALineBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onClipboard");
        QTest::newRow("plain address") << "kelvor@example.org"
                                       << "kelvor@example.org";
        QTest::newRow("CR LF after it") << "kelvor@example.org\r\n"
                                        << "kelvor@example.org";
        QTest::newRow("LF inside") << "kelvor@\nexample.org"
                                   << "kelvor@example.org";
        QTest::newRow("lone CR inside") << "kelvor@\rexample.org"
                                        << "kelvor@example.org";
        QTest::newRow("Cyrillic kept") << "Тамбли\r\n"
                                       << "Тамбли";
    }
    void copiedTextNeverCarriesALineBreak() {
        QFETCH(QString, text);
        QFETCH(QString, onClipboard);
        tambly::CopyTextToClipboard(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), onClipboard);
    }

    void buttonHidesTheWindowForTheNextShowing() {
        QWidget main;
        main.setGeometry(200, 100, 352, 617);
        main.show();
        TForm4 form(&main);
        form.ShowAbout();
        QVERIFY(form.isVisible());
        const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
        QVERIFY(offset.manhattanLength() <= 2);

        QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        form.ShowAbout();
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(AboutFormTest)
#include "about_form_test.moc"
