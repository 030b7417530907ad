// SPDX-License-Identifier: GPL-3.0-or-later
// The strict UTF-8 decoder and the per-file choice between Windows-1254, UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/engine/CaseMapping.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// Checks how bytes become text: the strict UTF-8 decoder and the choice of a data file's encoding.
// Four of the tests are tables of bytes with the text each row must give, run by a loop. The file
// tables ask detectFileEncoding and decodeDataFile about the same bytes, so the choice and the
// text have to agree. No test leaves state for another; hex only serves failure messages, printing
// U+015F as "015F " so that unprintable units can be told apart.
std::string hex(std::u16string_view s) {
    std::string out;
    char buf[8];
    for (char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

} // namespace

// The well-known decoder stress cases, numbered as in the usual test file, with one U+FFFD per
// maximal subpart of an ill-formed sequence.
TEST(Utf, StressCasesGiveTheCharacterOrOneReplacementPerMaximalSubpart) {
    // A string built from a bare literal stops at its first zero byte, so the row that begins with
    // NUL gives its lengths: 1 byte before the rest, and 5 units for NUL, U+0080, U+0800 and the
    // two surrogates of U+10000.
    const struct {
        const char* name;
        // One row's literal is split before b, c and d because a hex escape takes in every hex
        // digit that follows: \xC2 and b would become one escape.
        std::string bytes;
        // The count of U+FFFD follows how far a sequence could still have become a character. F0
        // 9F 98 is a sound start that is cut short, so it gives one; in F4 90 80 80 the second
        // byte may not follow F4, so all four bytes give one each.
        std::u16string text;
    } cases[] = {
        {"1 Turkish", "\xC3\x87\xC3\x96\xC4\x9E\xC3\x9C\xC5\x9E\xC4\xB0 \xC3\xA7\xC4\xB1",
         u"ÇÖĞÜŞİ çı"},
        {"2.1 first of each length",
         std::string("\x00", 1) + "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
         std::u16string(u"\0\u0080\u0800\U00010000", 5)},
        {"2.1 five bytes", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"2.1 six bytes", "\xFC\x84\x80\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"2.2 last of each length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         u"\u007F\u07FF\uFFFF\U0010FFFF"},
        {"2.2 old four-byte end F7", "\xF7\xBF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"2.3 around the surrogates", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD",
         u"\uD7FF\uE000\uFFFD"},
        {"2.3 U+110000", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"3.1 lone continuations", "\x80\xBF\x80\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"3.2 lonely starts", "\xC0 \xDF \xE0 \xEF \xF0 \xF4 \xF8 \xFC ",
         u"\uFFFD \uFFFD \uFFFD \uFFFD \uFFFD \uFFFD \uFFFD \uFFFD "},
        {"3.3 last byte missing", "\xDF|\xE0\xA0|\xEF\xBF|\xF0\x90\x80|\xF4\x8F\xBF|",
         u"\uFFFD|\uFFFD|\uFFFD|\uFFFD|\uFFFD|"},
        {"3.3 last byte missing after a bad second", "\xE0\x80|\xF0\x80\x80|\xF7\xBF\xBF",
         u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD"},
        {"3.3 cut at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
        {"3.4 concatenated", "\xC0\xE0\x80\xF0\x80\x80\xDF\xEF\xBF",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"3.5 impossible bytes", "\xFE\xFF\xFE\xFE\xFF\xFF",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"4.1 overlong slash", "\xC0\xAF|\xE0\x80\xAF|\xF0\x80\x80\xAF|\xF8\x80\x80\x80\xAF",
         u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|"
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"4.2 largest overlongs", "\xC1\xBF|\xE0\x9F\xBF|\xF0\x8F\xBF\xBF",
         u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"4.3 overlong NUL", "\xC0\x80|\xE0\x80\x80|\xF0\x80\x80\x80",
         u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"5.1 single surrogates", "\xED\xA0\x80|\xED\xAD\xBF|\xED\xB0\x80|\xED\xBF\xBF",
         u"\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD"},
        {"5.2 paired surrogates", "\xED\xA0\x80\xED\xB0\x80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"5.3 noncharacters are characters", "\xEF\xBF\xBE\xEF\xB7\x90", u"\uFFFE\uFDD0"},
        {"Unicode's example of maximal subparts",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string got = fromUtf8(c.bytes);
        EXPECT_EQ(got, c.text) << hex(got);
        // Well-formed bytes are exactly those that the decoded text encodes back to.
        EXPECT_EQ(isValidUtf8(c.bytes), toUtf8(c.text) == c.bytes);
    }
}

TEST(FileEncoding, Windows1254TextThatLooksLikeUtf8InPlacesStaysWindows1254) {
    // Each is real Windows-1254 text, some of it with a lead byte followed by what UTF-8 calls a
    // continuation byte; none of it is UTF-8 as a whole.
    const struct {
        const char* name;
        // In the row with the closing quote, İ” is DD 94, a well-formed two-byte sequence in
        // UTF-8. The ş further on is FE, which UTF-8 never uses, and that one byte decides for the
        // whole text.
        std::u16string text;
    } cases[] = {
        {"the Turkish letters", u"ÇÖĞÜŞİ çöğüşı"},
        {"a lead byte before a closing quote", u"\"İ” dedi, şöyle"},
        {"quotes around a capital", u"“İ” ve “Ç”"},
        {"À before ¯ looks like an overlong slash", u"À¯ ile"},
        {"í before a no-break space and € looks like a surrogate", u"í\u00A0€ ve ş"},
        {"ô before a hole and two € looks like U+110000", u"ô\u0090€€"},
        {"ğ before ‚ looks like a cut four-byte sequence", u"ğ‚"},
        {"a capital at the end of the file", u"ALİ"},
        {"a sample line", u"1. Ürkek Ambar Suresi\r\nÖnsöz – “söz” … bitti.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = encodeWindows1254(c.text);
        // Proves that the code page can hold the row's text, the unit U+0090 included. Otherwise
        // the checks below would run on other bytes than the row's name describes.
        ASSERT_EQ(decodeWindows1254(bytes), c.text);
        EXPECT_EQ(detectFileEncoding(bytes), FileEncoding::Windows1254);
        EXPECT_EQ(decodeDataFile(bytes), c.text);
    }
}

TEST(FileEncoding, ByteOrderMarkOrWellFormedMultiByteUtf8IsReadAsUtf8) {
    const std::string bom(kUtf8ByteOrderMark);
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
        // Only the first mark is dropped; a second one stays as U+FEFF. In the row with a stray
        // byte, FE rules out UTF-8, so the sound pair C5 9F before it is read as Å and Ÿ too, and
        // only FE itself becomes ş.
        std::u16string text;
    } cases[] = {
        {"empty", "", FileEncoding::Windows1254, u""},
        {"ASCII", "ayet 1\r\n", FileEncoding::Windows1254, u"ayet 1\r\n"},
        {"UTF-8 Turkish", "Ba\xC5\x9F\r\n", FileEncoding::Utf8, u"Baş\r\n"},
        {"UTF-8 beyond the code page", "\xC4\x81 \xF0\x9F\x98\x80", FileEncoding::Utf8,
         u"ā \U0001F600"},
        {"mark only", bom, FileEncoding::Utf8, u""},
        {"mark and ASCII", bom + "a\nb", FileEncoding::Utf8, u"a\nb"},
        {"mark and Turkish", bom + "\xC4\xB0", FileEncoding::Utf8, u"İ"},
        {"a second mark is text", bom + bom + "x", FileEncoding::Utf8, u"\uFEFFx"},
        // With the mark, bad sequences are replaced, one U+FFFD per maximal subpart.
        {"mark and an overlong slash", bom + "\xC0\xAF", FileEncoding::Utf8, u"\uFFFD\uFFFD"},
        {"mark and Windows-1254 bytes", bom + "Ba\xFE", FileEncoding::Utf8, u"Ba\uFFFD"},
        // Without the mark, one bad sequence makes the whole file Windows-1254.
        {"UTF-8 with one stray byte", "Ba\xC5\x9F \xFE", FileEncoding::Windows1254, u"BaÅŸ ş"},
        {"UTF-8 cut at the end", "\xC5\x9F\xC5", FileEncoding::Windows1254, u"ÅŸÅ"},
        {"a surrogate in UTF-8 form", "\xC5\x9F\xED\xA0\x80", FileEncoding::Windows1254,
         u"ÅŸí\u00A0€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked apart from the text, because plain ASCII decodes to the same units either way and
        // the text alone would not show which encoding was chosen.
        EXPECT_EQ(detectFileEncoding(c.bytes), c.encoding);
        EXPECT_EQ(decodeDataFile(c.bytes), c.text) << hex(decodeDataFile(c.bytes));
    }
}

// A file that begins with a UTF-16 byte-order mark is UTF-16 in that byte order; a lone
// surrogate and a last odd byte give one U+FFFD each, whatever follows.
TEST(FileEncoding, Utf16MarkInEitherByteOrderIsReadAsUtf16) {
    // ASCII letters in UTF-16 carry zero bytes, so the rows below pass explicit byte counts, which
    // must change with their literals. "B\0\x5F\x01\r\0\n\0" is 8 bytes, and 5F 01 read low byte
    // first is U+015F, ş.
    const std::string le(kUtf16LittleEndianMark), be(kUtf16BigEndianMark);
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
        // Of the units D83D D83D DE00, the first cannot pair with another high surrogate and
        // becomes U+FFFD, while the second pairs with DE00 to give U+1F600. A bad unit must not
        // swallow the one after it.
        std::u16string text;
    } cases[] = {
        {"little endian, mark only", le, FileEncoding::Utf16LittleEndian, u""},
        {"little endian Turkish", le + std::string("B\0\x5F\x01\r\0\n\0", 8),
         FileEncoding::Utf16LittleEndian, u"Bş\r\n"},
        {"big endian Turkish", be + std::string("\0B\x01\x5F\0\n", 6), FileEncoding::Utf16BigEndian,
         u"Bş\n"},
        {"a pair beyond the basic plane", le + std::string("\x3D\xD8\x00\xDE", 4),
         FileEncoding::Utf16LittleEndian, u"\U0001F600"},
        {"a second mark is text", be + be + std::string("\0x", 2), FileEncoding::Utf16BigEndian,
         u"\uFEFFx"},
        {"a lone high surrogate before a letter", be + std::string("\xD8\x3D\0a", 4),
         FileEncoding::Utf16BigEndian, u"\uFFFDa"},
        {"a lone high surrogate at the end", le + "\x3D\xD8", FileEncoding::Utf16LittleEndian,
         u"\uFFFD"},
        {"a lone low surrogate", le + std::string("\x00\xDE\x00\xDE", 4),
         FileEncoding::Utf16LittleEndian, u"\uFFFD\uFFFD"},
        {"two high surrogates then a low one", le + std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6),
         FileEncoding::Utf16LittleEndian, u"\uFFFD\U0001F600"},
        {"an odd last byte", le + std::string("a\0b", 3), FileEncoding::Utf16LittleEndian,
         u"a\uFFFD"},
        {"an odd byte after the mark alone", be + "x", FileEncoding::Utf16BigEndian, u"\uFFFD"},
        // The UTF-8 mark begins with neither.
        {"UTF-8 mark", "\xEF\xBB\xBF\xC5\x9F", FileEncoding::Utf8, u"ş"},
        {"one byte of a mark", "\xFF", FileEncoding::Windows1254, u"\u00FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectFileEncoding(c.bytes), c.encoding);
        EXPECT_EQ(decodeDataFile(c.bytes), c.text) << hex(decodeDataFile(c.bytes));
        // The reader's two buffers come from the same decoding.
        std::u16string text, mapped;
        decodeDataFileMapped(c.bytes, upperTable(), text, mapped);
        EXPECT_EQ(text, c.text);
        // Built from the expected text, not from the decoded one, so that a wrong decoding cannot
        // agree with itself.
        EXPECT_EQ(mapped, toUpper(c.text));
    }
}

TEST(FileEncoding, TheBundledSampleDataIsReadAsWindows1254) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TELVIRA_SAMPLE_DATA)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(detectFileEncoding(bytes), FileEncoding::Windows1254) << entry.path();
        ++files;
    }
    // Without the count, an empty folder would pass, as the loop would check nothing. Adding or
    // removing a sample file means changing this number.
    EXPECT_EQ(files, 115);
}
