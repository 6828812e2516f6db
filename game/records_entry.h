#pragma once
// The line of the records list that one won game adds.

#include <string>

namespace tambly {

// name, " - строк = ", lines, ", ходов = ", moves, "." The name is kept as
// typed, empty included; the records list makes it fit its file (one line,
// Windows-1251) when the entry is added.
std::string RecordsEntry(const std::string& name, const std::string& lines,
                         const std::string& moves);

}  // namespace tambly
