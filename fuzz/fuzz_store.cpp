// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the store's pure functions against readings of their own (References.h): the code
// page and the UTF-8 decoder against ICU, the choice between them per file, the line rule
// (CR and CR LF, or LF in a file without CR) against a plain walk, and the chapter numbers;
// all at every kernel tier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "EveryTier.h"
#include "References.h"
#include "core/engine/CaseMapping.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

void check(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string text = decodeWindows1254(bytes);
    if (text.size() != bytes.size())
        std::abort();
    for (size_t i = 0; i < size; ++i)
        if (text[i] != reference::windows1254()[data[i]] ||
            decodeWindows1254Byte(data[i]) != text[i])
            std::abort();
    // Undefined bytes keep their value, so nothing is lost on the way back.
    if (encodeWindows1254(text) != bytes)
        std::abort();

    bool wellFormed = false;
    if (fromUtf8(bytes) != reference::fromUtf8(bytes, &wellFormed) ||
        isValidUtf8(bytes) != wellFormed)
        std::abort();
    const std::u16string file = decodeDataFile(bytes);
    if (file != reference::decodeFile(bytes))
        std::abort();
    // The search's one pass: the text and its upper-cased form together.
    std::u16string same, upper;
    decodeDataFileMapped(bytes, upperTable(), same, upper);
    if (same != file || upper.size() != file.size())
        std::abort();
    for (size_t i = 0; i < file.size(); ++i)
        if (upper[i] != upperTable()[file[i]])
            std::abort();

    std::vector<std::u16string> expected;
    for (const std::u16string* t : {&text, &file}) {
        expected = reference::lines(*t);
        if (splitLines(*t) != expected)
            std::abort();
        LineCursor cursor(*t);
        for (const std::u16string& line : expected)
            if (cursor.atEnd() || cursor.next() != line)
                std::abort();
        if (!cursor.atEnd())
            std::abort();
    }

    for (const std::u16string& line : expected) {
        const std::u16string stem = chapterStem(line);
        if (stem.empty() || stem.find_first_of(u"/\\") != std::u16string::npos)
            std::abort();
    }
    const std::u16string stem = chapterStem(text);
    if (stem.empty() || stem.find_first_of(u"/\\") != std::u16string::npos)
        std::abort();

    // A shortest decimal written without an exponent reads back as the same number.
    const double value = leadingNumber(text);
    const std::u16string decimal = shortestDecimal(value);
    if (decimal.empty())
        std::abort();
    if (decimal.find(u'e') == std::u16string::npos && leadingNumber(decimal) != value)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    atEveryKernelTier([&] { check(data, size); });
    return 0;
}
