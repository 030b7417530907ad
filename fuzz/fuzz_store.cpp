// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the store's pure functions against readings of their own (References.h): the code
// page and the UTF-8 decoder against ICU, the choice between them per file, the line rule
// (CR and CR LF, or LF in a file without CR) against a plain walk, the chapter numbers, and a
// file read in blocks against the same file decoded whole; all at every kernel tier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "EveryTier.h"
#include "References.h"
#include "core/engine/CaseMapping.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileBlocks.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// The bytes as a file read in chunks of 4 to 67 bytes, after a start that fills the first read
// (plain ASCII, or a byte-order mark and ASCII), so that the chunks fall inside the input.
void checkBlocks(const uint8_t* data, size_t size) {
    if (size == 0)
        return;
    static const std::string_view marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::string_view mark = marks[data[0] % 4];
    const size_t chunk = 4 + data[0] / 4;
    std::string bytes(mark);
    const bool wide = mark.size() == 2;
    while (bytes.size() < 4096 + 8)
        bytes += wide ? std::string("a\0", 2) : std::string("a");
    bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int fd = memfd_create("fuzz", 0);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    FileBlocks blocks(chunk);
    if (blocks.open(AT_FDCWD, path.c_str(), bytes.size(), upperTable()) != OpenResult::Ok)
        std::abort();
    const std::u16string whole = decodeDataFile(bytes);
    std::u16string text, upper;
    std::vector<std::u16string> lines;
    while (blocks.next()) {
        const std::u16string_view block = blocks.text();
        text += block;
        upper += blocks.mapped();
        for (size_t pos = 0; pos < block.size();)
            lines.emplace_back(takeLine(block, pos, blocks.lineEnds()));
    }
    close(fd);
    if (blocks.failed() || text != whole || upper != toUpper(whole) ||
        blocks.lineEnds() != lineEndsOf(whole) || lines != splitLines(whole))
        std::abort();
}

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
    checkBlocks(data, size);
    return 0;
}
