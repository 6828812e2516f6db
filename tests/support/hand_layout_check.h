#pragma once
// The check of a hand-laid-out window: each control, found by its object
// name, where the layout puts it.

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "tests/support/qt_printers.h"

namespace tambly::testing {

// A control of the layout: where it stands and its size, or an empty size for
// a label sized to its text.
struct ControlPlace {
    const char* name;
    QPoint place;
    QSize size;
};

// `name` stands at `place` with exactly `size`, or, where `size` is empty,
// at least as large as its text needs.
inline void ExpectControlPlace(const QWidget& window, const ControlPlace& expected) {
    SCOPED_TRACE(expected.name);
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(expected.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->pos(), expected.place);
    if (expected.size.isValid()) {
        EXPECT_EQ(control->size(), expected.size);
    } else {
        EXPECT_GE(control->width(), control->sizeHint().width());
        EXPECT_GE(control->height(), control->sizeHint().height());
    }
}

}  // namespace tambly::testing
