/*
 * Walks the text once with a single index past blanks and sign, then lets the hexadecimal or
 * decimal branch decide on everything that remains.
 */
#include "screen/number_text.h"

#include <cstddef>
#include <cstdint>

namespace scr {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
}  // namespace

bool IsWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        // A sign before "$" is accepted but has no effect: "-$FF" counts two digits and passes.
        const std::size_t digits = text.size() - i - 1;
        if (digits < 1 || digits > 8) return false;
        for (std::size_t k = i + 1; k < text.size(); ++k) {
            if (!IsHexDigit(text[k])) return false;
        }
        return true;
    }
    // Empty text, blanks alone or a lone sign end here.
    if (i >= text.size()) return false;
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (!IsDigit(text[k])) return false;
        value = value * 10 + (text[k] - '0');
        // Testing after each digit stops long input before the 64-bit value can overflow;
        // 2147483648 fails, -2147483648 passes.
        if (value > limit) return false;
    }
    return true;
}

}  // namespace scr
