/*
 * Joins ready-made strings into one records line, unchecked.
 */
#include "game/records_entry.h"

namespace tambly {

std::string RecordsEntry(const std::string& name, const std::string& lines,
                         const std::string& moves) {
    // Empty name, "12" and "87" give " - строк = 12, ходов = 87."
    return name + " - строк = " + lines + ", ходов = " + moves + ".";
}

}  // namespace tambly
