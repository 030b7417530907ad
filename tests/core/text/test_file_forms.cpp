// SPDX-License-Identifier: GPL-3.0-or-later
// The same data saved as Windows-1254, UTF-8 or UTF-16, with CR LF, CR or LF line ends, reads
// the same.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/Utf.h"

using namespace telvira;
using test::FormHarness;

namespace {

// Saves one set of chapters in several byte forms and requires the program to show the same for
// each. The lines from chapter are joined and turned into bytes by encode; observe writes them
// with the index, starts a fresh harness, drives its form and collects what it shows as one flat
// list of strings. The test compares whole lists with that of the reference form, so the order of
// steps in observe fixes what each place in the list means.
struct FileForm {
    const char* name;
    FileEncoding encoding;
    // Read for UTF-8 only; encode puts the mark before UTF-16 whatever this says.
    bool byteOrderMark;
    const char* lineEnd;
};

// Chapters 1 to 3 hold Turkish letters and typography, a placeholder line and empty lines;
// the others are a title and two placeholders.
std::vector<std::u16string> chapter(int n) {
    // Every letter used here has to exist in Windows-1254, since the reference form is made from
    // the same lines.
    switch (n) {
    case 1:
        return {u"1. Açılış Suresi",
                u"Önsöz: “söz” – bir",
                u"  ",
                u"1. Şu söz İyi’dir…",
                u"",
                u"2. ığdır ve ÇÖĞÜŞİ söz",
                u"3. son"};
    case 2:
        return {u"2. İnek Suresi", u"", u"  ", u"Önsöz iki",
                u"1. Söz € ve ‰",  u"", u"",   u"2. sözler ğ"};
    case 3:
        return {u"3. Üçüncü", u"a", u"b", u"1. Söz"};
    default:
        return {decimalText(n) + u". Sure", u"  ", u"  "};
    }
}

// Writes no mark; the caller adds it. U+015F becomes 01 5F in big endian and 5F 01 in little
// endian.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t u : text) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string encode(const std::vector<std::u16string>& lines, const FileForm& form) {
    std::u16string text;
    // Line ends join the text before it is encoded, so in UTF-16 they take two bytes a unit as
    // well. The last line gets one too.
    for (const auto& l : lines)
        text += l + fromUtf8(form.lineEnd);
    switch (form.encoding) {
    case FileEncoding::Windows1254:
        return encodeWindows1254(text);
    case FileEncoding::Utf8:
        return (form.byteOrderMark ? std::string(kUtf8ByteOrderMark) : "") + toUtf8(text);
    case FileEncoding::Utf16LittleEndian:
        return std::string(kUtf16LittleEndianMark) + utf16(text, false);
    case FileEncoding::Utf16BigEndian:
        return std::string(kUtf16BigEndianMark) + utf16(text, true);
    }
    return {};
}

// Everything a user sees of the data: index, both whole-chapter views, a verse, both searches.
std::vector<std::u16string> observe(const FileForm& form) {
    FormHarness h;
    std::vector<std::u16string> index;
    for (int n = 1; n <= 114; ++n) {
        // Gives "1. Sure 1" but "2. İnek2". The İ matters: without it the index would be pure
        // ASCII, and its unmarked UTF-8 form would be the same bytes as Windows-1254.
        index.push_back(decimalText(n) + (n == 2 ? u". İnek" : u". Sure ") + decimalText(n));
        h.data.writeBytes(std::to_string(n) + ".dos", encode(chapter(n), form));
    }
    h.data.writeBytes("data.dos", encode(index, form));
    h.start();
    MainForm& f = h.form;
    std::vector<std::u16string> seen;
    for (int16_t i = 0; i < f.chapterSelector.count(); ++i)
        seen.push_back(f.chapterSelector.item(i));
    auto look = [&] {
        seen.push_back(f.pane.text());
        // Spans are positions in the pane text, written as "start+length ", so a colour shifted by
        // a single unit makes the lists differ.
        std::u16string spans;
        for (const auto& s : f.pane.spans())
            spans += decimalText(s.start) + u"+" + decimalText(s.length) + u" ";
        seen.push_back(spans);
        seen.push_back(f.statusLine.caption());
    };
    look(); // the built view of chapter 1
    f.chooseVerse(2);
    look();
    f.chooseChapter(1); // chapter 2 in the direct file view
    look();
    for (int16_t scope : {0, 2}) {
        f.chooseScope(scope);
        f.typeSearchWord(u"SÖZ");
        f.click(f.searchButton);
        look();
        const auto& hits = f.lineLists().hits().entries();
        seen.insert(seen.end(), hits.begin(), hits.end());
    }
    return seen;
}

} // namespace

TEST(FileEncoding, Utf8Utf16AndLinuxLineEndsGiveTheSameIndexPanesHitsAndColours) {
    constexpr auto cp1254 = FileEncoding::Windows1254, utf8 = FileEncoding::Utf8;
    const FileForm reference{"Windows-1254, CR LF", cp1254, false, "\r\n"};
    const std::vector<std::u16string> expected = observe(reference);
    ASSERT_EQ(expected[0], u"1. Sure 1");
    // Places 0 to 113 hold the selector's entries, so 114 is the first pane text. These fixed
    // values keep the comparisons below from passing on a reference that read nothing.
    ASSERT_EQ(expected[114], u"1. Açılış Suresi\r\n\r\nÖnsöz: “söz” – bir\r\n\r\n1. Şu söz "
                             u"İyi’dir…\r\n\r\n2. ığdır ve ÇÖĞÜŞİ söz\r\n\r\n3. son");
    ASSERT_EQ(expected.back(), u"2. sözler ğ");

    const FileForm forms[] = {
        {"Windows-1254, LF", cp1254, false, "\n"},
        {"Windows-1254, CR", cp1254, false, "\r"},
        {"UTF-8, LF", utf8, false, "\n"},
        {"UTF-8, CR LF", utf8, false, "\r\n"},
        {"UTF-8 with its mark, LF", utf8, true, "\n"},
        {"UTF-8 with its mark, CR LF", utf8, true, "\r\n"},
        {"UTF-16 little endian, CR LF", FileEncoding::Utf16LittleEndian, true, "\r\n"},
        {"UTF-16 big endian, LF", FileEncoding::Utf16BigEndian, true, "\n"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(observe(form), expected);
    }
}
