// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding decision for data files.
#include "core/text/FileEncoding.h"

#include <algorithm>

#include "core/text/CodePage.h"
#include "core/text/Utf.h"

namespace telvira {

// Decides a file's encoding from its bytes and decodes the whole of it to UTF-16 units, alone or
// with a second copy passed through a map. A byte order mark settles the encoding; without one,
// the content does. The decoding functions start from this decision, so they agree on the text.
// Windows-1254 gives one unit per byte, while the Unicode forms are written into a buffer of
// bytes.size() units that is then shrunk. looksLikeUtf16WithoutMark is a separate hint that does
// not affect the decoding here.
FileEncoding detectFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return FileEncoding::Utf8;
    if (bytes.starts_with(kUtf16LittleEndianMark))
        return FileEncoding::Utf16LittleEndian;
    if (bytes.starts_with(kUtf16BigEndianMark))
        return FileEncoding::Utf16BigEndian;
    // All ASCII reads the same either way; Windows-1254 keeps the old path for it.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The whole file must validate: the bytes C5 9F alone are UTF-8, but one stray FE anywhere
    // makes it all Windows-1254.
    return !ascii && isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1254;
}

namespace {

std::string_view withoutMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

// UTF-16 after its mark into out (room for bytes.size() / 2 + 1 units); returns the units
// written. A surrogate without its partner and a last odd byte become U+FFFD each.
size_t fromUtf16(std::string_view bytes, bool bigEndian, char16_t* out) {
    // Needs at least the two bytes of the mark, which detectFileEncoding has seen before it
    // reports UTF-16.
    bytes.remove_prefix(2);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    // Offset of the high byte within a pair: little-endian 41 00 gives b[1] << 8 | b[0], that is
    // 0x0041.
    const int high = bigEndian ? 0 : 1;
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(b[2 * i + high] << 8 | b[2 * i + 1 - high]);
    };
    size_t n = 0;
    for (size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        // D83D DE00 is copied as a pair and ++i steps over its second half. In D83D 0041 only the
        // first unit is replaced, and 0041 is read on its own in the next round.
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(i + 1))) {
            out[n++] = u;
            out[n++] = unit(++i);
        } else {
            out[n++] = isHighSurrogate(u) || isLowSurrogate(u) ? u'\uFFFD' : u;
        }
    }
    if (bytes.size() % 2)
        out[n++] = u'\uFFFD';
    return n;
}

// Decodes a UTF-8 or UTF-16 file into text, which holds bytes.size() units: no encoding gives
// more units than bytes.
void decodeUnicode(std::string_view bytes, FileEncoding encoding, TextBuffer& text) {
    // Anything but UTF-8 is taken for UTF-16 here, so callers must handle Windows-1254 themselves.
    if (encoding == FileEncoding::Utf8)
        text.shrinkTo(fromUtf8(withoutMark(bytes), text.data()));
    else
        text.shrinkTo(fromUtf16(bytes, encoding == FileEncoding::Utf16BigEndian, text.data()));
}

} // namespace

TextBuffer decodeDataFileBuffer(std::string_view bytes) {
    // Windows-1254 fills this size exactly, so only the Unicode branch has to shrink it.
    TextBuffer text(bytes.size());
    const FileEncoding encoding = detectFileEncoding(bytes);
    if (encoding == FileEncoding::Windows1254)
        decodeWindows1254(bytes, text.data());
    else
        decodeUnicode(bytes, encoding, text);
    return text;
}

void decodeDataFileMapped(std::string_view bytes, const char16_t* map, TextBuffer& text,
                          TextBuffer& mapped) {
    text = TextBuffer(bytes.size());
    mapped = TextBuffer(bytes.size());
    const FileEncoding encoding = detectFileEncoding(bytes);
    if (encoding == FileEncoding::Windows1254) {
        decodeWindows1254Mapped(bytes, map, text.data(), mapped.data());
        return;
    }
    decodeUnicode(bytes, encoding, text);
    // text has just been shrunk, so mapped must follow to keep the two the same length: the UTF-8
    // bytes C3 A7 are two bytes but one unit.
    mapped.shrinkTo(text.size());
    const char16_t* in = text.data();
    char16_t* out = mapped.data();
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = map[in[i]];
}

std::u16string decodeDataFile(std::string_view bytes) {
    const FileEncoding encoding = detectFileEncoding(bytes);
    if (encoding == FileEncoding::Windows1254)
        return decodeWindows1254(bytes);
    if (encoding == FileEncoding::Utf8)
        return fromUtf8(withoutMark(bytes));
    return std::u16string(decodeDataFileBuffer(bytes).view());
}

void decodeDataFileMapped(std::string_view bytes, const char16_t* map, std::u16string& text,
                          std::u16string& mapped) {
    // The caller's strings are assigned only after both buffers are complete.
    TextBuffer t, m;
    decodeDataFileMapped(bytes, map, t, m);
    text.assign(t.view());
    mapped.assign(m.view());
}

bool looksLikeUtf16WithoutMark(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.starts_with(kUtf16LittleEndianMark) ||
        bytes.starts_with(kUtf16BigEndianMark))
        return false;
    // Rounding down to an even count keeps bytes[i + 1] in range: 7 bytes give 6.
    const size_t n = std::min<size_t>(bytes.size() & ~size_t(1), 4096);
    bool evenZero = true, oddZero = true;
    // Ordinary text ends this at its first two bytes.
    for (size_t i = 0; i < n && (evenZero || oddZero); i += 2) {
        evenZero = evenZero && bytes[i] == 0;
        oddZero = oddZero && bytes[i + 1] == 0;
    }
    // Exactly one flag must survive. The bytes 61 00 62 00 leave only oddZero set and give true;
    // all zeros leave both set and give false. A unit such as 0x015F within the range looked at
    // clears both.
    return evenZero != oddZero;
}

} // namespace telvira
