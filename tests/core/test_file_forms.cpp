// The same data saved as Windows-1254 or UTF-8, with CR LF or LF line ends, reads the same.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/Utf.h"

using namespace telvira;
using test::FormHarness;

namespace {

// One way of saving the data. `encode` reads the last three fields; `name` only labels a failing
// form in the test's trace.
struct FileForm {
    const char* name;
    bool utf8;
    bool byteOrderMark;
    const char* lineEnd;
};

// Chapters 1 to 3 hold Turkish letters and typography, a placeholder line and empty lines;
// the others are a title and two placeholders.
std::vector<std::u16string> chapter(int n) {
    // Every character here, including “ ” – … ’ € and ‰, exists in Windows-1254. A letter outside
    // that code page could not be the same in both encodings, and the comparison would fail for
    // that reason alone.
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

std::string encode(const std::vector<std::u16string>& lines, const FileForm& form) {
    std::string bytes = form.byteOrderMark ? std::string(kUtf8ByteOrderMark) : "";
    // The last line gets its line end too, so each file closes with a terminator rather than with
    // bare text.
    for (const auto& l : lines)
        bytes += (form.utf8 ? toUtf8(l) : encodeWindows1254(l)) + form.lineEnd;
    return bytes;
}

// Everything a user sees of the data: index, both whole-chapter views, a verse, both searches.
std::vector<std::u16string> observe(const FileForm& form) {
    FormHarness h;
    std::vector<std::u16string> index;
    for (int n = 1; n <= 114; ++n) {
        // The number is appended directly, so entry 1 is "1. Sure 1" but entry 2 is "2. İnek2".
        index.push_back(decimalText(n) + (n == 2 ? u". İnek" : u". Sure ") + decimalText(n));
        h.data.writeBytes(std::to_string(n) + ".dos", encode(chapter(n), form));
    }
    // Index and chapter files must all be on disk before the form starts, since `start` comes
    // after the last write.
    h.data.writeBytes("data.dos", encode(index, form));
    h.start();
    MainForm& f = h.form;
    std::vector<std::u16string> seen;
    for (int16_t i = 0; i < f.chapterSelector.count(); ++i)
        seen.push_back(f.chapterSelector.item(i));
    // Each look appends three entries: pane text, coloured spans as "start+length " pairs, and the
    // status caption. Span positions are compared as well, so a stray line-end unit that shifts
    // them shows up.
    auto look = [&] {
        seen.push_back(f.pane.text());
        std::u16string spans;
        for (const auto& s : f.pane.spans())
            spans += decimalText(s.start) + u"+" + decimalText(s.length) + u" ";
        seen.push_back(spans);
        seen.push_back(f.statusLine.caption());
    };
    look(); // the built view of chapter 1
    f.chooseVerse(2);
    look();
    // The selector counts from zero, so 1 means chapter 2.
    f.chooseChapter(1); // chapter 2 in the direct file view
    look();
    for (int16_t scope : {0, 2}) {
        f.chooseScope(scope);
        f.typeSearchWord(u"SÖZ");
        f.click(f.searchButton);
        look();
        const auto& hits = f.lineLists().hits().entries();
        // Hits go in one by one, so a lost or extra hit changes the length of the result.
        seen.insert(seen.end(), hits.begin(), hits.end());
    }
    return seen;
}

} // namespace

TEST(FileForms, Utf8AndLinuxLineEndsGiveTheSameIndexPanesHitsAndColours) {
    const FileForm reference{"Windows-1254, CR LF", false, false, "\r\n"};
    const std::vector<std::u16string> expected = observe(reference);
    ASSERT_EQ(expected[0], u"1. Sure 1");
    // Entries 0 to 113 are the selector's items, so 114 is the first look's pane text. These fixed
    // values keep the forms from agreeing on a wrong reading.
    ASSERT_EQ(expected[114], u"1. Açılış Suresi\r\n\r\nÖnsöz: “söz” – bir\r\n\r\n1. Şu söz "
                             u"İyi’dir…\r\n\r\n2. ığdır ve ÇÖĞÜŞİ söz\r\n\r\n3. son");
    ASSERT_EQ(expected.back(), u"2. sözler ğ");

    const FileForm forms[] = {
        {"Windows-1254, LF", false, false, "\n"},
        {"Windows-1254, CR", false, false, "\r"},
        {"UTF-8, LF", true, false, "\n"},
        {"UTF-8, CR LF", true, false, "\r\n"},
        {"UTF-8 with its mark, LF", true, true, "\n"},
        {"UTF-8 with its mark, CR LF", true, true, "\r\n"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(observe(form), expected);
    }
}
