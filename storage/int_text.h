#pragma once
// Reading a signed 32-bit integer from text, strictly: nothing is guessed.

#include <QStringView>
#include <cstdint>
#include <optional>

namespace tambly {

// Whitespace around the number is allowed. Base 10 allows one leading '+' or '-';
// base 16 takes bare hex digits only (the caller strips any prefix). Every other
// character, an empty text or a value outside the signed 32-bit range gives nullopt.
std::optional<std::int32_t> ParseInt32(QStringView text, int base = 10);

}  // namespace tambly
