// SPDX-License-Identifier: GPL-3.0-or-later
// Typed references: every form readers use, valid and not, against a small index whose names
// carry marks, apostrophes and a shared start; the verse check against a chapter file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormHarness.h"
#include "TempDataFolder.h"
#include "core/engine/Reference.h"
#include "core/form/MainForm.h"
#include "core/reading/ChapterReader.h"
#include "core/text/Texts.h"

using namespace telvira;

namespace {

const std::vector<std::u16string> kIndex = {
    u"1. Fâtiha",  u"2. Bakara (İnek)", u"3. Âl-i İmrân", u"7. A'râf",
    u"40. Mü'min", u"41. Uzun Ova",     u"42. Uzun Göl",  u"110. Nasr",
    u"114. Nâs",   u"5. Mâide",         u"6. Çınar",      u"8. Cin",
};

std::string narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

} // namespace

TEST(Reference, ReadsEveryFormReadersType) {
    const struct {
        std::u16string typed;
        int16_t chapter;
        int first, last;
    } cases[] = {
        {u"2:255", 1, 255, 255},
        {u"2/255", 1, 255, 255},
        {u"2 255", 1, 255, 255},
        {u"2.255", 1, 255, 255},
        {u" 2 : 255 ", 1, 255, 255},
        {u"2. 255", 1, 255, 255},
        {u"Bakara 255", 1, 255, 255},
        {u"bakara:255", 1, 255, 255},
        {u"BAKARA/7", 1, 7, 7},
        {u"Bakara", 1, 0, 0},
        {u"bak", 1, 0, 0},
        {u"inek 3", 1, 3, 3}, // the name in brackets
        {u"2", 1, 0, 0},      // a number alone is the chapter
        {u"2.", 1, 0, 0},
        {u"2:255-257", 1, 255, 257},
        {u"2:255 - 257", 1, 255, 257},
        {u"2:255–257", 1, 255, 257}, // en dash
        {u"bakara 5-5", 1, 5, 5},
        {u"ali imran", 2, 0, 0}, // marks and the hyphen typed plain
        {u"ali imran 5", 2, 5, 5},
        {u"al-i imrân:5", 2, 5, 5},
        {u"Âl", 2, 0, 0},
        {u"araf 2", 3, 2, 2}, // the apostrophe left out
        {u"a'raf 2", 3, 2, 2},
        {u"mumin", 4, 0, 0},
        {u"uzun g", 6, 0, 0},
        {u"nas 1", 8, 1, 1}, // a whole name before the longer one it starts
        {u"nasr", 7, 0, 0},
        {u"114", 8, 0, 0},
        {u"maide", 9, 0, 0},
        {u"cinar", 10, 0, 0}, // c finds ç, ı is found by i
        {u"çınar", 10, 0, 0},
        {u"çin", 10, 0, 0}, // ç finds only Ç
        {u"fâtiha 1", 0, 1, 1},
        {u"cin", 11, 0, 0}, // the whole name "Cin" wins over "Çınar"'s start
    };
    for (const auto& c : cases) {
        const ReferenceReading r = readReference(c.typed, kIndex);
        ASSERT_TRUE(r.range) << narrow(c.typed) << ": " << narrow(r.error);
        EXPECT_EQ(*r.range, (VerseRange{c.chapter, c.first, c.last})) << narrow(c.typed);
    }
}

TEST(Reference, SaysWhyItCannotFollowAReference) {
    using namespace texts;
    const struct {
        std::u16string typed;
        std::u16string error;
    } cases[] = {
        {u"", std::u16string(kRefEmpty)},
        {u"   ", std::u16string(kRefEmpty)},
        {u"9:1", std::u16string(kRefNoChapter) + u"9"},
        {u"0", std::u16string(kRefNoChapter) + u"0"},
        {u"yok 5", std::u16string(kRefNoChapter) + u"yok"},
        {u"uzun", std::u16string(kRefManyChapters) + u"41. Uzun Ova, 42. Uzun Göl"},
        {u"bâkara", std::u16string(kRefNoChapter) + u"bâkara"}, // â finds only Â
        {u"çİnar", std::u16string(kRefNoChapter) + u"çİnar"},   // İ finds only İ and i
        {u"ci", std::u16string(kRefManyChapters) + u"6. Çınar, 8. Cin"},
        {u"2:0", std::u16string(kRefVerseZero)},
        {u"2:0-3", std::u16string(kRefVerseZero)},
        {u"2:257-255", std::u16string(kRefReversed)},
        {u"255-257", std::u16string(kRefUnclear)},
        {u"2:-5", std::u16string(kRefUnclear)},
        {u"2:", std::u16string(kRefNoChapter) + u"2:"},
        {u"2255x", std::u16string(kRefNoChapter) + u"2255x"},
        {u"::", std::u16string(kRefUnclear)},
        {u"bakara255", std::u16string(kRefUnclear)},
    };
    for (const auto& c : cases) {
        const ReferenceReading r = readReference(c.typed, kIndex);
        EXPECT_FALSE(r.range) << narrow(c.typed);
        EXPECT_EQ(r.error, c.error) << narrow(c.typed) << ": " << narrow(r.error);
    }
}

TEST(Reference, ChecksVersesAgainstTheChaptersCount) {
    EXPECT_EQ(checkVerses({1, 2, 3}, 3, kIndex[1]), u"");
    EXPECT_EQ(checkVerses({1, 0, 0}, 3, kIndex[1]), u"");
    EXPECT_EQ(checkVerses({1, 2, 4}, 3, kIndex[1]), u"Surede 3 ayet var: 2. Bakara (İnek)");
    EXPECT_EQ(checkVerses({1, 1, 1}, 0, kIndex[1]), u"Surede hiç ayet yok: 2. Bakara (İnek)");
}

TEST(GoToReference, ShowsWhatTheSelectorsWouldAndChangesNothingOnAnError) {
    test::FormHarness h;
    MainForm& f = h.form;
    // Three chapters with marks in a name, six verses in the second.
    h.data.writeIndex({u"1. Bir", u"2. Bakara", u"3. Âl-i İmrân"});
    h.writeChapter(1, 3);
    h.writeChapter(2, 6);
    h.writeChapter(3, 4);
    h.start();

    EXPECT_EQ(goToReference(f, u"bakara 5"), u"");
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 1);
    EXPECT_EQ(f.verseSelector.selectedIndex(), 5);
    const std::u16string verseShown = f.pane.text();
    EXPECT_NE(verseShown.find(u"5. ayet 5 metni"), std::u16string::npos);

    // A range shows its first verse; a chapter alone, the whole chapter.
    EXPECT_EQ(goToReference(f, u"ali imran 2-4"), u"");
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 2);
    EXPECT_EQ(f.verseSelector.selectedIndex(), 2);
    EXPECT_EQ(goToReference(f, u"2"), u"");
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 1);
    EXPECT_EQ(f.verseSelector.selectedIndex(), 0);

    EXPECT_EQ(goToReference(f, u"2:6"), u"");
    const std::u16string before = f.pane.text();
    for (const char16_t* bad : {u"2:7", u"3:2-9", u"9:1", u"zzz", u"2:0"}) {
        EXPECT_NE(goToReference(f, bad), u"");
        EXPECT_EQ(f.chapterSelector.selectedIndex(), 1);
        EXPECT_EQ(f.verseSelector.selectedIndex(), 6);
        EXPECT_EQ(f.pane.text(), before);
    }
    EXPECT_EQ(goToReference(f, u"2:7"), u"Surede 6 ayet var: 2. Bakara");

    // A chapter whose file is gone is said, not loaded.
    h.data.remove("3.dos");
    const std::u16string gone = goToReference(f, u"3:1");
    EXPECT_NE(gone.find(u"bulunamadı"), std::u16string::npos);
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 1);
}
