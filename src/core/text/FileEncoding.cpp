// The encoding decision for data files.
#include "core/text/FileEncoding.h"

#include "core/text/CodePage.h"
#include "core/text/Utf.h"

namespace telvira {

FileEncoding detectFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return FileEncoding::Utf8;
    bool multiByte = false;
    size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Step step = decodeUtf8Step(bytes, i);
        if (!step.valid)
            return FileEncoding::Windows1254;
        multiByte = true;
        i += step.length;
    }
    // All ASCII reads the same either way; Windows-1254 keeps the old path for it.
    return multiByte ? FileEncoding::Utf8 : FileEncoding::Windows1254;
}

std::u16string decodeDataFile(std::string_view bytes) {
    if (detectFileEncoding(bytes) == FileEncoding::Windows1254)
        return decodeWindows1254(bytes);
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return fromUtf8(bytes);
}

} // namespace telvira
