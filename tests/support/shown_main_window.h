#pragma once
// The main window shown on the screen at its stored (here: default) size,
// silent, with its settings file in a temporary folder: for tests that look at
// what it draws.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/fake_audio.h"
#include "ui/main_window.h"

namespace tambly::testing {

class ShownMainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<TForm1>(dir.filePath(QStringLiteral("kelvor.ini")),
                                        std::make_unique<SilentOutput>());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
};

}  // namespace tambly::testing
