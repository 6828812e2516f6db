#pragma once
// A screen reader the test turns on and off.

#include "ui/reader_presence.h"

namespace tambly::testing {

struct FakeReader : ReaderPresence {
    bool listening = true;
    bool Listening() const override { return listening; }
};

}  // namespace tambly::testing
