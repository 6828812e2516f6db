#pragma once
// The checks of a hand-laid-out window: its own frame, and each control,
// found by its object name, where the layout puts it.

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "tests/support/qt_printers.h"

namespace tambly::testing {

// A window of one fixed size, of the kind `type`, made hidden; of its window
// flags, those in `on` are set and those in `off` are not.
inline void ExpectFixedHiddenWindow(const QWidget& window, const QString& title, QSize size,
                                    Qt::WindowType type, Qt::WindowFlags on = {},
                                    Qt::WindowFlags off = {}) {
    EXPECT_EQ(window.windowTitle(), title);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowType(), type);
    EXPECT_EQ(window.windowFlags() & on, on);
    EXPECT_EQ(window.windowFlags() & off, Qt::WindowFlags());
    EXPECT_FALSE(window.isVisible());
}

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
