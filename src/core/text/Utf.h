// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 <-> UTF-16 for UTF-8 data files, paths, the command line and the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telvira {

// Writes text as UTF-8 at out, which has room for utf8Room(text.size()) bytes, and returns the
// end of what it wrote; a lone surrogate becomes U+FFFD.
char* writeUtf8(std::u16string_view text, char* out);
constexpr size_t utf8Room(size_t units) {
    return 3 * units + 16; // a step of eight units stores sixteen bytes at once
}
std::string toUtf8(std::u16string_view text);

// Strict decoding: an ill-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF, a sequence cut short) never becomes another
// character. Each maximal subpart of it becomes one U+FFFD, the count the Unicode standard
// recommends and web browsers use.
std::u16string fromUtf8(std::string_view text);
// The same into out, which has room for text.size() units (never more units than bytes: a
// four-byte sequence gives two units, the rest one); returns the number of units written.
size_t fromUtf8(std::string_view text, char16_t* out);

// One step of the strict decoder at bytes[pos] (pos < bytes.size()): the number of bytes
// taken (at least 1) and the code point, U+FFFD when they are ill-formed (`valid` false).
struct Utf8Step {
    size_t length;
    char32_t codePoint;
    bool valid;
};
Utf8Step decodeUtf8Step(std::string_view bytes, size_t pos);

// True when every byte belongs to a well-formed sequence.
bool isValidUtf8(std::string_view bytes);

} // namespace telvira
