// The encoding decision for data files.
#include "core/text/FileEncoding.h"

#include <algorithm>

#include "core/text/CodePage.h"
#include "core/text/Utf.h"

namespace telvira {

FileEncoding detectFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return FileEncoding::Utf8;
    // All ASCII reads the same either way; Windows-1254 keeps the old path for it.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1254;
}

namespace {

std::string_view withoutMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

} // namespace

TextBuffer decodeDataFileBuffer(std::string_view bytes) {
    TextBuffer text(bytes.size());
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254)
        decodeWindows1254(bytes, text.data());
    else
        text.shrinkTo(fromUtf8(withoutMark(bytes), text.data()));
    return text;
}

void decodeDataFileMapped(std::string_view bytes, const char16_t* map, TextBuffer& text,
                          TextBuffer& mapped) {
    text = TextBuffer(bytes.size());
    mapped = TextBuffer(bytes.size());
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254) {
        decodeWindows1254Mapped(bytes, map, text.data(), mapped.data());
        return;
    }
    text.shrinkTo(fromUtf8(withoutMark(bytes), text.data()));
    mapped.shrinkTo(text.size());
    const char16_t* in = text.data();
    char16_t* out = mapped.data();
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = map[in[i]];
}

std::u16string decodeDataFile(std::string_view bytes) {
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254)
        return decodeWindows1254(bytes);
    return fromUtf8(withoutMark(bytes));
}

void decodeDataFileMapped(std::string_view bytes, const char16_t* map, std::u16string& text,
                          std::u16string& mapped) {
    TextBuffer t, m;
    decodeDataFileMapped(bytes, map, t, m);
    text.assign(t.view());
    mapped.assign(m.view());
}

} // namespace telvira
