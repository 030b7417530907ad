// SPDX-License-Identifier: GPL-3.0-or-later
// How the shared reader takes a data file: what it says for each kind of path it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TempDataFolder.h"
#include "core/engine/CaseMapping.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/SharedReader.h"

using namespace telvira;

TEST(SharedReader, EachKindOfPathGetsItsAnswer) {
    test::TempDataFolder tmp;
    const auto dir = tmp.dataFolder();
    tmp.writeBytes("1.dos", "bir\r\niki");
    tmp.writeBytes("empty.dos", "");
    std::filesystem::create_symlink(dir / "1.dos", dir / "link.dos");
    std::filesystem::create_symlink(dir / "nowhere.dos", dir / "broken.dos");
    std::filesystem::create_directory(dir / "folder.dos");
    ASSERT_EQ(::mkfifo((dir / "fifo.dos").c_str(), 0600), 0);
    tmp.writeBytes("big.dos", "");
    // Sparse: over the size limit without writing it.
    std::filesystem::resize_file(dir / "big.dos", SharedReader::kMaxFileBytes + 1);

    const struct {
        std::filesystem::path path;
        OpenResult result;
        std::vector<std::u16string> lines;
    } cases[] = {
        {dir / "1.dos", OpenResult::Ok, {u"bir", u"iki"}},
        {dir / "empty.dos", OpenResult::Ok, {}},
        {dir / "link.dos", OpenResult::Ok, {u"bir", u"iki"}},
        {dir / "2.dos", OpenResult::Missing, {}},
        {dir / "yok" / "1.dos", OpenResult::Missing, {}},
        {dir / "1.dos" / "1.dos", OpenResult::Missing, {}}, // a file where a folder should be
        {dir / "broken.dos", OpenResult::Missing, {}},
        {dir / "folder.dos", OpenResult::Unreadable, {}},
        {dir / "fifo.dos", OpenResult::Unreadable, {}}, // and the open does not wait for a writer
        {dir / "big.dos", OpenResult::TooLarge, {}},
    };
    SharedReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(reader.open(c.path), c.result);
        EXPECT_EQ(reader.isOpen(), c.result == OpenResult::Ok);
        std::vector<std::u16string> lines;
        while (!reader.atEnd())
            lines.push_back(reader.readLine());
        EXPECT_EQ(lines, c.lines);
        std::u16string text = u"kept";
        EXPECT_EQ(readTextFile(c.path, text), c.result);
        if (c.result != OpenResult::Ok) {
            EXPECT_EQ(text, u"kept");
        }
    }
}

TEST(SharedReader, LineEndsAreFoundWhereverTheyFallInALongText) {
    // A plain reference for texts that hold a CR: CR or CR LF ends a line, a lone LF does not.
    const auto reference = [](std::u16string_view t) {
        std::vector<std::u16string> lines;
        std::u16string line;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != u'\r') {
                line += t[i];
                continue;
            }
            lines.push_back(line);
            line.clear();
            if (i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    };
    uint32_t seed = 1;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(next() % 90, u'a');
        const uint32_t sparse = 16u << (round % 3); // line ends among 16 units, 32, 64
        for (char16_t& c : text) {
            const uint32_t r = next() % sparse;
            c = r == 0 ? u'\r' : r == 1 ? u'\n' : r == 2 ? u'\x0D0D' : u'a' + r % 16;
        }
        text.insert(next() % (text.size() + 1), 1, u'\r');
        SCOPED_TRACE(round);
        ASSERT_EQ(splitLines(text), reference(text));
    }
}

TEST(SharedReader, TheMappedFormIsTheDecodedTextMappedUnitByUnit) {
    const std::string cases[] = {
        "",
        "ascii only\r\nline",
        "Ba\xFE\xFD \xDD\xE7i\r\n\x85 \x80 \x81",            // Windows-1254
        "\xEF\xBB\xBFI\xC5\x9F\xC4\xB1k \xC4\xB0\xC4\x9Fne", // UTF-8 with its mark
        "I\xC5\x9F\xC4\xB1k\n\xE2\x80\xA6 s\xC3\xB6z",       // UTF-8, Linux line ends
        "\xEF\xBB\xBF\xC0\xAF broken",                       // ill-formed after the mark
    };
    // Every byte value behind every length of ASCII run: the sixteen-bytes-a-step path and
    // the bytes it puts right after, at every place of a step.
    std::string everyByte;
    for (int pad = 0; pad < 17; ++pad)
        for (int b = 0; b < 256; ++b)
            everyByte += std::string(size_t(pad), 'i') + char(b) + "az";
    std::u16string byteByByte;
    for (char c : everyByte)
        byteByByte += decodeWindows1254Byte(static_cast<unsigned char>(c));
    std::u16string text, mapped;
    decodeDataFileMapped(everyByte, upperTable(), text, mapped);
    EXPECT_EQ(text, byteByByte);
    EXPECT_EQ(mapped, toUpper(byteByByte));
    // Texts too short for the widest step take the narrower one alone: every byte at each of
    // its places.
    for (int b = 0; b < 256; ++b) {
        for (size_t at = 0; at < 16; ++at) {
            std::string bytes = "iazIAZ\xFD\xDD\xE7\xC7 iaz\xFEi";
            bytes[at] = char(b);
            std::u16string expected;
            for (char c : bytes)
                expected += decodeWindows1254Byte(static_cast<unsigned char>(c));
            decodeDataFileMapped(bytes, upperTable(), text, mapped);
            ASSERT_EQ(text, expected) << b << " at " << at;
            ASSERT_EQ(mapped, toUpper(expected)) << b << " at " << at;
        }
    }
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        std::u16string text = u"old", mapped = u"old";
        decodeDataFileMapped(bytes, upperTable(), text, mapped);
        EXPECT_EQ(text, decodeDataFile(bytes));
        EXPECT_EQ(mapped, toUpper(text));
    }
}
