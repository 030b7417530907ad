// SPDX-License-Identifier: GPL-3.0-or-later
// Readings of the store's and the search's rules written apart from the code they check, for
// the fuzz targets: decoding by ICU (its Windows-1254 converter and its UTF-8 functions), the
// line rule as a plain walk, upper-casing and word units by ICU's character data; the wildcard
// rules by memoised recursion come from the tests' ReferenceMatcher.h.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "ReferenceMatcher.h"

namespace reference {

// What ICU's Windows-1254 converter makes of each byte. A byte it would not convert keeps its
// value, which is the store's rule for the holes of the code page.
inline const std::array<char16_t, 256>& windows1254() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1254", &error);
        if (U_FAILURE(error))
            std::abort();
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        for (int b = 0; b < 256; ++b) {
            const char in = static_cast<char>(b);
            UChar out[4];
            error = U_ZERO_ERROR;
            ucnv_reset(converter);
            const int32_t n = ucnv_toUChars(converter, out, 4, &in, 1, &error);
            t[b] = U_SUCCESS(error) && n == 1 ? out[0] : static_cast<char16_t>(b);
        }
        ucnv_close(converter);
        return t;
    }();
    return table;
}

inline std::u16string fromWindows1254(std::string_view bytes) {
    std::u16string out;
    for (unsigned char b : bytes)
        out += windows1254()[b];
    return out;
}

// ICU's reading of UTF-8: each maximal subpart of an ill-formed sequence one U+FFFD.
inline std::u16string fromUtf8(std::string_view bytes, bool* wellFormed = nullptr) {
    std::u16string out(bytes.size() + 1, u'\0');
    int32_t length = 0, substitutions = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &length, bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD,
                         &substitutions, &error);
    if (U_FAILURE(error))
        std::abort();
    out.resize(static_cast<size_t>(length));
    if (wellFormed)
        *wellFormed = substitutions == 0;
    return out;
}

// UTF-16 after its mark, read one code point at a time: a surrogate not in a proper pair and
// a last odd byte are U+FFFD each.
inline std::u16string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::vector<char16_t> units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? a * 256 + b : b * 256 + a));
    }
    std::u16string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool lead = u >= 0xD800 && u <= 0xDBFF;
        const bool trail = u >= 0xDC00 && u <= 0xDFFF;
        const bool paired =
            lead && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (paired) {
            out += u;
            out += units[++i];
        } else {
            out += lead || trail ? char16_t(0xFFFD) : u;
        }
    }
    if (bytes.size() % 2 == 1)
        out += char16_t(0xFFFD);
    return out;
}

// A data file's text: UTF-16 after its mark in either byte order; UTF-8 when it starts with the
// UTF-8 mark (dropped) or is well-formed UTF-8 with a byte above ASCII; Windows-1254 otherwise.
inline std::u16string decodeFile(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, 3) == kMark)
        return fromUtf8(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    bool wellFormed = false;
    bool ascii = true;
    for (unsigned char b : bytes)
        ascii = ascii && b < 0x80;
    const std::u16string utf8 = fromUtf8(bytes, &wellFormed);
    return !ascii && wellFormed ? utf8 : fromWindows1254(bytes);
}

// The line rule read plainly. CR ends a line and swallows one LF after it, and a lone LF is an
// ordinary character; but in a text with no CR at all, LF ends a line. Anything after the last
// line end is one more line.
inline std::vector<std::u16string> lines(std::u16string_view text) {
    const bool lfEnds = text.find(u'\r') == std::u16string_view::npos &&
                        text.find(u'\n') != std::u16string_view::npos;
    const char16_t end = lfEnds ? u'\n' : u'\r';
    std::vector<std::u16string> out;
    std::u16string line;
    bool open = false; // characters since the last line end
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == end) {
            out.push_back(line);
            line.clear();
            open = false;
            if (!lfEnds && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += text[i];
            open = true;
        }
    }
    if (open)
        out.push_back(line);
    return out;
}

// One unit to one unit: the Turkish i's, else the simple capital when it is one unit itself.
inline char16_t upper(char16_t c) {
    if (c == u'i')
        return u'İ';
    if (c == u'ı')
        return u'I';
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    const UChar32 u = u_toupper(c);
    return u >= 0 && u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

// A letter, a decimal digit or a mark, by ICU's character classes; half of a pair is none.
inline bool wordUnit(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

inline std::u16string upper(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s)
        out += upper(c);
    return out;
}

} // namespace reference
