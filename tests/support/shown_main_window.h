#pragma once
// The main window shown on the screen at its stored (here: default) size,
// silent, with its files in a temporary folder: for tests that look at what it
// draws.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/game_window.h"
#include "ui/board_view.h"

namespace tambly::testing {

class ShownMainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        game_ = std::make_unique<GameWindow>(dir.path(), dialogs);
        form = &game_->form;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    const BoardArt& Art() const {
        return form->findChild<BoardView*>(QStringLiteral("Image2"))->Art();
    }
    GameSession& Session() { return game_->session; }

    QTemporaryDir dir;
    DialogLog dialogs;
    TForm1* form = nullptr;

  private:
    std::unique_ptr<GameWindow> game_;
};

}  // namespace tambly::testing
