#pragma once
// A game started as the main window starts it, with a recording host.

#include <gtest/gtest.h>

#include "board_text.h"
#include "fake_host.h"

namespace tambly::testing {

class GameTest : public ::testing::Test {
  protected:
    FakeHost host;
    Game g{host, host};

    void SetUp() override {
        g.NewBoard();
        g.RefreshBoard();
        g.ResetJournal();
        g.RefreshBoard();
        host.Clear();
    }

    // Crosses out a pair by two clicks and runs its blink to the end.
    void Cross(TPoint a, TPoint b) {
        Click(g, a);
        Click(g, b);
        FinishBlink(g);
        FinishSlides(g);
    }
};

}  // namespace tambly::testing
