// SPDX-License-Identifier: GPL-3.0-or-later
// Plain readings of the text kernels' rules, one unit at a time, to hold every tier against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plain {

// The unit at pos itself counts; a pos at or past the end gives npos without reading the text.
inline size_t findUnit(std::u16string_view text, char16_t unit, size_t pos) {
    for (size_t i = pos; i < text.size(); ++i)
        if (text[i] == unit)
            return i;
    return std::u16string_view::npos;
}

inline size_t findRun(std::u16string_view text, size_t from, std::u16string_view run) {
    // The bound adds to i rather than subtracting from text.size(), which would wrap around for a
    // run longer than the text. An empty run is found at from itself, even when from equals
    // text.size().
    for (size_t i = from; i + run.size() <= text.size(); ++i)
        if (text.substr(i, run.size()) == run)
            return i;
    return std::u16string_view::npos;
}

// UTF-8 by code point; a lone surrogate becomes U+FFFD.
inline std::string utf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone. A pair is consumed whole by the ++i: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than | and &, so U+011F gives 0xC0 | 4 and 0x80 | 0x1F, the
            // bytes C4 9F.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace plain
