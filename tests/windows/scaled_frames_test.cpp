// The framed boxes of the secondary windows, the records list and the Help
// text, keep all four border lines at the scale factor the test runs at (set
// by CMakeLists.txt): at 1.25 and 1.5 the box's inside used to cover its right
// and bottom or its top line.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "storage/app_paths.h"
#include "tests/support/fake_dialogs.h"
#include "windows/help_form.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

int Lightness(QRgb pixel) {
    return qGray(pixel);
}

// Whether some pixel within three device pixels inside the edge `side` of
// `box` (in `shot`, whose pixels are `ratio` times the window's), across its
// middle, is darker than the window's face: a border line.
bool HasLine(const QImage& shot, const QRect& box, qreal ratio, Qt::Edge side, int face) {
    const QRect r(
        QPoint(qFloor(box.left() * ratio), qFloor(box.top() * ratio)),
        QPoint(qCeil((box.right() + 1) * ratio) - 1, qCeil((box.bottom() + 1) * ratio) - 1));
    for (int depth = 0; depth < 3; ++depth) {
        QPoint p;
        switch (side) {
            case Qt::TopEdge:
                p = QPoint(r.center().x(), r.top() + depth);
                break;
            case Qt::BottomEdge:
                p = QPoint(r.center().x(), r.bottom() - depth);
                break;
            case Qt::LeftEdge:
                p = QPoint(r.left() + depth, r.center().y());
                break;
            case Qt::RightEdge:
                p = QPoint(r.right() - depth, r.center().y());
                break;
        }
        if (shot.rect().contains(p) && Lightness(shot.pixel(p)) < face - 24) return true;
    }
    return false;
}

void ExpectFourLines(QWidget& window, QAbstractScrollArea* box) {
    ASSERT_NE(box, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const int face = Lightness(window.palette().color(QPalette::Window).rgb());
    const QRect inWindow(box->mapTo(&window, QPoint(0, 0)), box->size());
    for (Qt::Edge side : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        EXPECT_TRUE(HasLine(shot, inWindow, ratio, side, face))
            << box->objectName().toStdString() << ": no border line on side " << int(side)
            << " at ratio " << ratio;
    }
}

TEST(ScaledFramesTest, RecordsListHasItsFourLines) {
    QTemporaryDir dir;
    const AppPaths paths(dir.path(), dir.path());
    testing::DialogLog log;
    testing::FakeDialogs boxes(log);
    TForm3 form(paths, boxes);
    ExpectFourLines(form, form.findChild<QAbstractScrollArea*>(QStringLiteral("ListBox1")));
}

TEST(ScaledFramesTest, HelpTextHasItsFourLines) {
    TForm5 form;
    ExpectFourLines(form, form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")));
}

}  // namespace
}  // namespace tambly
