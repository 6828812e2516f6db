#pragma once
// The check of a hand-laid-out window: each control, found by its object
// name, where the layout puts it. For QtTest test functions; a failure ends
// the check and fails the test function that called it.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace tambly::testing {

// `name` stands at `place` with exactly `size`, or, where `size` is empty
// (a label sized to its text), at least as large as its text needs.
inline void CheckControlPlace(const QWidget& window, const QString& name, QPoint place,
                              QSize size) {
    auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), place);
    if (size.isValid()) {
        QCOMPARE(control->size(), size);
    } else {
        QVERIFY(control->width() >= control->sizeHint().width());
        QVERIFY(control->height() >= control->sizeHint().height());
    }
}

}  // namespace tambly::testing
