// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1254 (Turkish) code page: the encoding of every data file.
#pragma once

#include <string>
#include <string_view>

namespace telvira {

// Each byte becomes one UTF-16 unit; bytes the code page leaves undefined keep their value.
char16_t decodeWindows1254Byte(unsigned char byte);
std::u16string decodeWindows1254(std::string_view bytes);
// The same into out, which has room for bytes.size() units.
void decodeWindows1254(std::string_view bytes, char16_t* out);
// Decodes into text as above and, in the same pass, into mapped: every unit passed through
// map, a table of 65,536 units, so that mapped[i] is map[text[i]]. Both have room for
// bytes.size() units.
void decodeWindows1254Mapped(std::string_view bytes, const char16_t* map, char16_t* text,
                             char16_t* mapped);

// Inverse of the decoding; units the code page cannot hold become '?'.
std::string encodeWindows1254(std::u16string_view text);
// True when the unit is the decoding of some byte, so it survives an encode-decode round trip.
bool fitsWindows1254(char16_t unit);

} // namespace telvira
