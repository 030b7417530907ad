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

std::u16string decodeUtf8File(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return fromUtf8(bytes);
}

} // namespace

std::u16string decodeDataFile(std::string_view bytes) {
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254)
        return decodeWindows1254(bytes);
    return decodeUtf8File(bytes);
}

void decodeDataFileMapped(std::string_view bytes, const char16_t* map, std::u16string& text,
                          std::u16string& mapped) {
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254) {
        decodeWindows1254Mapped(bytes, map, text, mapped);
        return;
    }
    text = decodeUtf8File(bytes);
    mapped.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        mapped[i] = map[text[i]];
}

} // namespace telvira
