#include "storage/int_text.h"

#include <limits>

namespace tambly {

namespace {

int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(QStringView text, int base) {
    text = text.trimmed();
    bool negative = false;
    if (base == 10 && !text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) return std::nullopt;

    // Accumulate in 64 bits and stop as soon as the magnitude leaves the int32 range,
    // so that no length of digits can overflow.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const QChar c : text) {
        const int d = DigitValue(c);
        if (d < 0 || d >= base) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > kLimit) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    if (magnitude == kLimit) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace tambly
