// Data files: code page, line rule, chapter numbers, paths and the shared reader.
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/DataFolder.h"
#include "core/text/LineSplitter.h"
#include "core/text/SharedReader.h"

using namespace telvira;

// Covers the path from bytes on disk to lines of text: decoding Windows-1254, splitting into
// lines, turning an index line into a file name, and reading a file through the shared reader. The
// code page gives one UTF-16 unit per byte. The reader hands out decoded lines in order and tells
// by its open result why a file could not be read.
TEST(CodePage, DecodesTurkishLettersTypographyAndKeepsUndefinedBytes) {
    const struct {
        unsigned char byte;
        char16_t unit;
    } cases[] = {
        {0x41, u'A'},   {0xD0, u'Ğ'},   {0xF0, u'ğ'},   {0xDD, u'İ'},   {0xFD, u'ı'},
        {0xDE, u'Ş'},   {0xFE, u'ş'},   {0xC7, u'Ç'},   {0xE7, u'ç'},   {0xD6, u'Ö'},
        {0xF6, u'ö'},   {0xDC, u'Ü'},   {0xFC, u'ü'},   {0xE2, u'â'},   {0xEE, u'î'},
        {0xFB, u'û'},   {0x92, u'’'},   {0x93, u'“'},   {0x94, u'”'},   {0x85, u'…'},
        {0x96, u'–'},   {0x97, u'—'},   {0x80, u'€'},   {0x81, 0x0081}, {0x8D, 0x008D},
        {0x8E, 0x008E}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x9E, 0x009E},
        {0x00, 0x0000}, {0xFF, u'ÿ'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeWindows1254Byte(c.byte), c.unit) << std::hex << int(c.byte);
}

TEST(CodePage, EveryByteSurvivesADecodeEncodeRoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // Bytes without a character decode to the unit of the same value, as 0x81 to U+0081; a common
    // replacement would lose the byte on the way back.
    std::u16string decoded = decodeWindows1254(all);
    ASSERT_EQ(decoded.size(), 256u);
    EXPECT_EQ(encodeWindows1254(decoded), all);
}

// One CR anywhere decides the rule for the whole text. With it, CR or CR LF ends a line and a lone
// LF is content; without it, LF ends lines. An end after the last line adds no empty line.
TEST(LineRule, SplitsAtCrOrCrLfAndKeepsLoneLfUnlessTheFileHoldsNoCr) {
    const struct {
        std::u16string text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\r\n", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\rb\r", {u"a", u"b"}},
        {u"a\nb\r\n", {u"a\nb"}},
        {u"\r\n", {u""}},
        {u"\r\n\r\nx", {u"", u"", u"x"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\n\r", {u"\n"}},
        {u"a\n\nb\r", {u"a\n\nb"}}, // one CR anywhere keeps every LF inside its line
        // No CR at all: LF ends lines, by the same rules for the last line.
        {u"\n", {u""}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\nb\n", {u"a", u"b"}},
        {u"a\n\n\nb\n", {u"a", u"", u"", u"b"}},
        {u"\n\nx", {u"", u"", u"x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines);
        // The cursor must give the same lines as splitLines; atEnd is asked before each next, so
        // an empty text gives none.
        LineCursor cursor(c.text);
        std::vector<std::u16string> walked;
        while (!cursor.atEnd())
            walked.push_back(cursor.next());
        EXPECT_EQ(walked, c.lines);
    }
}

// Blanks, tabs and line feeds are skipped even between digits, so 1 2 3x gives 123. Reading stops
// at the first character that cannot continue the number: 12.3.4 gives 12.3, and 9/../x gives 9,
// so nothing after the number reaches the stem. With no leading number the stem is 0.
TEST(ChapterNumber, StemIsTheShortestDecimalTextOfTheLeadingNumber) {
    const struct {
        std::u16string line;
        std::u16string stem;
    } cases[] = {
        {u"12. Ad", u"12"},  {u"007. Ad", u"7"},   {u"7. Ad", u"7"},  {u"  12 Ad", u"12"},
        {u"1 2 3x", u"123"}, {u"\t4\n5", u"45"},   {u"Ad 12", u"0"},  {u"", u"0"},
        {u".5", u"0.5"},     {u"1.50", u"1.5"},    {u"3.", u"3"},     {u"-4", u"-4"},
        {u"000", u"0"},      {u"12.3.4", u"12.3"}, {u"9/../x", u"9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chapterStem(c.line), c.stem) << std::string(c.line.begin(), c.line.end());
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A number outside the 16-bit range
// gives no value instead of wrapping.
TEST(ChapterNumber, Int16ConversionRoundsHalfToEvenAndRefusesOverflow) {
    EXPECT_EQ(toInt16(16.84), 17);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(32767.0), 32767);
    EXPECT_FALSE(toInt16(32768.0).has_value());
    EXPECT_FALSE(toInt16(-32769.0).has_value());
}

TEST(DataFolder, PathsLieInTheDataFolder) {
    DataFolder d(std::filesystem::path("prog") / "data");
    EXPECT_EQ(d.indexPath(), std::filesystem::path("prog/data/data.dos"));
    EXPECT_EQ(d.chapterPath(u"7"), std::filesystem::path("prog/data/7.dos"));
    EXPECT_EQ(d.chapterPath(114), std::filesystem::path("prog/data/114.dos"));
}

TEST(SharedReader, ReadsLinesInOrderAndReportsMissingFiles) {
    test::TempDataFolder tmp;
    tmp.writeBytes("1.dos", "Ba\xfE\r\n\r\nik\xe7i\rson");
    SharedReader r;
    ASSERT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::Ok);
    std::vector<std::u16string> lines;
    while (!r.atEnd())
        lines.push_back(r.readLine());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Baş", u"", u"ikçi", u"son"}));

    EXPECT_EQ(r.open(tmp.dataFolder() / "2.dos"), OpenResult::Missing);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.open(tmp.dataFolder()), OpenResult::Unreadable);
    r.closeAll();
    r.closeAll(); // harmless when nothing is open
    EXPECT_FALSE(r.isOpen());
}

TEST(SharedReader, FilesOverTheSizeLimitAreRefusedAsTooLarge) {
    test::TempDataFolder tmp;
    std::string bytes(SharedReader::kMaxFileBytes, 'a');
    // The CR makes the first line empty and leaves the limit minus one characters for the second.
    bytes[0] = '\r';
    tmp.writeBytes("1.dos", bytes);
    SharedReader r;
    ASSERT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::Ok);
    EXPECT_EQ(r.readLine(), u"");
    EXPECT_EQ(r.readLine().size(), SharedReader::kMaxFileBytes - 1);
    tmp.writeBytes("1.dos", bytes + "a");
    EXPECT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::TooLarge);
    EXPECT_FALSE(r.isOpen());
}
