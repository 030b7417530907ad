// SPDX-License-Identifier: GPL-3.0-or-later
// A file read in blocks gives the whole file's text, line rule and lines, wherever the chunks
// end: inside a multi-byte character, a surrogate pair, a CR LF pair, or before the byte that
// settles the encoding or the line rule.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <vector>

#include "TempDataFolder.h"
#include "core/engine/CaseMapping.h"
#include "core/text/FileBlocks.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/SharedReader.h"

using namespace telvira;

namespace {

struct Read {
    OpenResult opened = OpenResult::Missing;
    std::u16string text, mapped;
    std::vector<std::u16string> lines; // each block split by the file's rule
    LineEnds ends = LineEnds::CrOrCrLf;
    bool hint = false;
    bool mappedWithoutMap = false;
};

Read readInBlocks(const std::filesystem::path& path, size_t chunk, const char16_t* map) {
    FileBlocks blocks(chunk);
    Read r;
    r.opened = blocks.open(AT_FDCWD, path.c_str(), SharedReader::kMaxFileBytes, map);
    if (r.opened != OpenResult::Ok)
        return r;
    r.hint = blocks.looksLikeUtf16();
    while (blocks.next()) {
        const std::u16string_view block = blocks.text();
        r.text += block;
        r.mapped += blocks.mapped();
        r.mappedWithoutMap = r.mappedWithoutMap || (!map && !blocks.mapped().empty());
        r.ends = blocks.lineEnds();
        // A block cut inside a line would give its two parts as two lines.
        for (size_t pos = 0; pos < block.size();)
            r.lines.emplace_back(takeLine(block, pos, blocks.lineEnds()));
    }
    EXPECT_FALSE(blocks.failed());
    return r;
}

// Pieces the random files are made of: ASCII, line ends, Windows-1254 letters, UTF-8 of two,
// three and four bytes, a stray continuation byte.
const std::vector<std::string> kPieces = {"a",
                                          "ve ",
                                          "\r\n",
                                          "\r",
                                          "\n",
                                          "\xFD",
                                          "\xDE",
                                          "\x80",
                                          "\xC5\x9F",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          "\xC3\xBC",
                                          "\r\r\n",
                                          "\xEF\xBB\xBF"};

std::string randomBody(std::mt19937& rng, size_t bytes, const std::vector<size_t>& allowed) {
    std::string s;
    while (s.size() < bytes)
        s += kPieces[allowed[rng() % allowed.size()]];
    return s;
}

} // namespace

TEST(FileBlocks, GiveTheWholeFilesTextLinesAndRuleAtEveryChunkSize) {
    test::TempDataFolder tmp;
    std::mt19937 rng(20270104);
    const std::vector<size_t> ascii = {0, 1, 2, 3};
    const std::vector<size_t> utf8 = {0, 1, 2, 8, 9, 10, 11};
    const std::vector<size_t> utf8Lf = {0, 1, 4, 8, 9, 10};
    const std::vector<size_t> cp1254 = {0, 1, 2, 3, 4, 5, 6, 12};
    const std::vector<size_t> anything = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    std::vector<std::pair<std::string, std::string>> files = {
        {"1254 CR LF", randomBody(rng, 9000, cp1254)},
        {"UTF-8 throughout", randomBody(rng, 9000, utf8)},
        {"UTF-8 with LF only", randomBody(rng, 9000, utf8Lf)},
        // Well-formed UTF-8 for all the first chunks, then a byte that makes it Windows-1254.
        {"UTF-8 but the last byte", randomBody(rng, 9000, utf8) + "\xFD"},
        {"UTF-8 cut short at the end", randomBody(rng, 9000, utf8) + "\xE2\x82"},
        // ASCII until late, then UTF-8: the chunks before read the same either way.
        {"ASCII then UTF-8", randomBody(rng, 8000, ascii) + "\xC5\x9F"},
        // LF ends the lines for most of the file, until a CR near its end makes them CR's.
        {"LF then a late CR", randomBody(rng, 9000, utf8Lf) + "x\ry\n"},
        {"LF only, ASCII", randomBody(rng, 9000, {0, 1, 4})},
        {"no line end", randomBody(rng, 9000, {0, 1, 5})},
        {"UTF-8 mark, ill-formed", "\xEF\xBB\xBF" + randomBody(rng, 9000, anything)},
        {"anything", randomBody(rng, 9000, anything)},
        // The first read takes 4,096 bytes: a CR LF pair and a two-byte letter across its end.
        {"CR LF across the first read", std::string(4095, 'a') + "\r\nb\r\nc"},
        {"UTF-8 across the first read", std::string(4095, 'a') + "\xC5\x9F\r\n\xC3\xBC"},
    };
    // UTF-16 in both byte orders, with surrogate pairs, lone surrogates, CR LF and an odd end.
    for (bool big : {false, true}) {
        std::string s = big ? "\xFE\xFF" : "\xFF\xFE";
        const char16_t units[] = {u'a', u'\r', u'\n', 0xD83D, 0xDE00, 0xD800, u'\n', u'ş', u'\r'};
        for (int i = 0; i < 4500; ++i) {
            const char16_t u = units[rng() % std::size(units)];
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            s += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        files.push_back({big ? "UTF-16 BE" : "UTF-16 LE", s + "x"});
    }
    // UTF-16 saved without its mark: the hint.
    std::string bare;
    for (int i = 0; i < 3000; ++i)
        bare += i % 50 == 49 ? std::string("\r\0\n\0", 4) : std::string("a\0", 2);
    files.push_back({"UTF-16 without its mark", bare});

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        tmp.writeBytes("1.dos", bytes);
        const std::u16string whole = decodeDataFile(bytes);
        const LineEnds ends = lineEndsOf(whole);
        const std::vector<std::u16string> lines = splitLines(whole);
        for (size_t chunk : {4, 5, 7, 64, 333, 4096, 65536}) {
            SCOPED_TRACE(chunk);
            const Read r = readInBlocks(tmp.dataFolder() / "1.dos", chunk, upperTable());
            ASSERT_EQ(r.opened, OpenResult::Ok);
            EXPECT_EQ(r.text, whole);
            EXPECT_EQ(r.mapped, toUpper(whole));
            EXPECT_EQ(r.ends, ends);
            EXPECT_EQ(r.lines, lines);
            EXPECT_EQ(r.hint, looksLikeUtf16WithoutMark(bytes));
            const Read plain = readInBlocks(tmp.dataFolder() / "1.dos", chunk, nullptr);
            EXPECT_EQ(plain.text, whole);
            EXPECT_FALSE(plain.mappedWithoutMap);
        }
    }
}

TEST(FileBlocks, OpenAsTheWholeReadDoesAndGiveNoBlockForAnEmptyFile) {
    test::TempDataFolder tmp;
    tmp.writeBytes("empty.dos", "");
    tmp.writeBytes("big.dos", "");
    std::filesystem::resize_file(tmp.dataFolder() / "big.dos", 100);
    FileBlocks blocks(16);
    const auto at = [&](const char* name) { return (tmp.dataFolder() / name).string(); };
    EXPECT_EQ(blocks.open(AT_FDCWD, at("missing.dos").c_str(), 50), OpenResult::Missing);
    EXPECT_EQ(blocks.open(AT_FDCWD, at("").c_str(), 50), OpenResult::Unreadable);
    EXPECT_EQ(blocks.open(AT_FDCWD, at("big.dos").c_str(), 50), OpenResult::TooLarge);
    ASSERT_EQ(blocks.open(AT_FDCWD, at("empty.dos").c_str(), 50), OpenResult::Ok);
    EXPECT_FALSE(blocks.next());
    EXPECT_FALSE(blocks.failed());
}

// The shared reader's hint is the open file's, whichever way the file before was opened.
TEST(FileBlocks, TheHintGoesWithTheFile) {
    test::TempDataFolder tmp;
    tmp.writeBytes("1.dos", std::string("1\0.\0 \0a\0", 8));
    tmp.writeBytes("2.dos", "2. Sure");
    const OpenFolder folder(tmp.dataFolder());
    SharedReader reader;
    ASSERT_EQ(reader.openInBlocks(folder, "1.dos"), OpenResult::Ok);
    EXPECT_TRUE(reader.looksLikeUtf16());
    ASSERT_EQ(reader.open(folder, "2.dos"), OpenResult::Ok);
    EXPECT_FALSE(reader.looksLikeUtf16());
    ASSERT_EQ(reader.openInBlocks(folder, "2.dos"), OpenResult::Ok);
    EXPECT_FALSE(reader.looksLikeUtf16());
    ASSERT_TRUE(reader.nextBlock());
    EXPECT_EQ(reader.block(), u"2. Sure");
    EXPECT_FALSE(reader.nextBlock());
}
