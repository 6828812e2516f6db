/*
 * Asks Qt afresh on each call, so a reader started mid-game counts.
 */
#include "ui/reader_presence.h"

#include <QAccessible>

namespace tambly {

ReaderPresence::~ReaderPresence() = default;

bool QtReaderPresence::Listening() const {
    return QAccessible::isActive();
}

}  // namespace tambly
