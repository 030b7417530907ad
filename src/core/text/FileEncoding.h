// SPDX-License-Identifier: GPL-3.0-or-later
// How a data file's bytes become text: one decision per file, made from the whole file.
#pragma once

#include <string>
#include <string_view>

#include "core/text/TextBuffer.h"

namespace telvira {

enum class FileEncoding { Windows1254, Utf8, Utf16LittleEndian, Utf16BigEndian };

// UTF-16 when the bytes begin with its byte-order mark in either byte order (what some
// editors call "Unicode"). UTF-8 when they begin with the UTF-8 byte-order mark, or when they
// are well-formed UTF-8 throughout and hold at least one multi-byte sequence; Windows-1254
// otherwise. Turkish text in Windows-1254 is almost never well-formed UTF-8 (its letters are
// followed by ASCII, not by continuation bytes), so existing data keeps its reading.
FileEncoding detectFileEncoding(std::string_view bytes);

// The file's text in the encoding detectFileEncoding picks, without the byte-order mark.
// Only a file with a mark can give U+FFFD: for ill-formed UTF-8, and in UTF-16 for a lone
// surrogate or a last odd byte.
std::u16string decodeDataFile(std::string_view bytes);
// The same text, and in mapped the text passed unit by unit through map (a table of 65,536
// units); for Windows-1254 both come out of one pass through the bytes.
void decodeDataFileMapped(std::string_view bytes, const char16_t* map, std::u16string& text,
                          std::u16string& mapped);
// The same two into buffers, as the shared reader keeps them.
TextBuffer decodeDataFileBuffer(std::string_view bytes);
void decodeDataFileMapped(std::string_view bytes, const char16_t* map, TextBuffer& text,
                          TextBuffer& mapped);

// Bytes without a UTF-16 byte-order mark in which every other byte is zero, over the first
// few kilobytes: UTF-16 saved without its mark, which is read as Windows-1254 text full of
// NUL characters and finds nothing.
bool looksLikeUtf16WithoutMark(std::string_view bytes);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

} // namespace telvira
