// SPDX-License-Identifier: GPL-3.0-or-later
// The window's letter-lenient search through the search button (its hits, its report, its
// colouring, its start option) and the verse quoted with its reference.
#include <gtest/gtest.h>

#include <filesystem>

#include "FormHarness.h"
#include "ScriptedPlatform.h"
#include "core/engine/Search.h"
#include "core/events/EventTable.h"
#include "core/form/CommandLine.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// A small corpus whose chapter at index 2 holds three known verses, at `lines[3]` to `lines[5]`
// behind the three lines the harness supplies. Only the first two contain a form of gunes.
struct MainFormLenientTest : ::testing::Test {
    test::FormHarness h;
    MainForm& f = h.form;
    std::vector<std::u16string> lines = test::FormHarness::chapterLines(2, 0);

    void SetUp() override {
        h.writeSmallCorpus();
        for (const char16_t* verse : {u"1. Güneş doğdu.", u"2. Ay ve gunes.", u"3. Ay battı."})
            lines.push_back(verse);
        // Comes after the small corpus, so that these lines are what the chapter holds, and before
        // `start()`, so that the form starts with them in place.
        h.data.writeChapter(2, lines);
        h.start();
        f.chooseScope(0);
    }

    // The search button's click, as the user makes it, with the word typed first.
    void search(std::u16string word) {
        f.focusChanged(FocusTarget::SearchBox);
        f.typeSearchWord(std::move(word));
        f.click(f.searchButton);
    }

    // Cuts each span out of the pane's own text, so the results keep the case and marks of the
    // verse rather than those of the typed word.
    std::vector<std::u16string> colouredTexts() const {
        std::vector<std::u16string> out;
        for (const ColourSpan& s : f.pane.spans())
            out.push_back(f.pane.text().substr(s.start, s.length));
        return out;
    }
};

} // namespace

// The same word is searched with the mode off, on and off again. The last round shows that neither
// the search nor the colouring holds on to the lenient mode.
TEST_F(MainFormLenientTest, IsOffUntilTurnedOnAndFindsEveryFormWhenOn) {
    EXPECT_FALSE(f.lenientLetters());
    search(u"gunes");
    EXPECT_EQ(f.lineLists().hits().count(), 1);
    EXPECT_EQ(f.statusLine.caption(), u"1 kayıt bulundu.");
    EXPECT_EQ(colouredTexts(), std::vector<std::u16string>{u"gunes"});

    f.setLenientLetters(true);
    search(u"gunes");
    EXPECT_EQ(
        f.lineLists().hits().entries(),
        (std::vector<std::u16string>{lines[0] + u" - " + lines[3], lines[0] + u" - " + lines[4]}));
    EXPECT_EQ(f.statusLine.caption(), u"2 kayıt bulundu (harf ayrımsız).");
    EXPECT_EQ(colouredTexts(), (std::vector<std::u16string>{u"Güneş", u"gunes"}));

    // A marked letter stays exact in lenient mode, and the colouring with it.
    search(u"güneş");
    EXPECT_EQ(f.lineLists().hits().count(), 1);
    EXPECT_EQ(colouredTexts(), std::vector<std::u16string>{u"Güneş"});

    f.setLenientLetters(false);
    search(u"gunes");
    EXPECT_EQ(f.statusLine.caption(), u"1 kayıt bulundu.");
    EXPECT_EQ(colouredTexts(), std::vector<std::u16string>{u"gunes"});
}

// A count of zero still names the mode, while a refused pattern shows the same fixed text in both
// modes.
TEST_F(MainFormLenientTest, NoHitAndABadPatternAreReportedAsInTheExactMode) {
    f.setLenientLetters(true);
    search(u"yokyok");
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu (harf ayrımsız).");
    search(u"[abc");
    EXPECT_EQ(f.statusLine.caption(), texts::kBadPattern);
}

TEST(Search, OnlyTheCountSaysTheMode) {
    SearchReport r;
    r.hits = 3;
    r.unreadable = 1;
    EXPECT_EQ(searchReportText(r), u"3 kayıt bulundu. 1 sure dosyası okunamadı.");
    EXPECT_EQ(searchReportText(r, Letters::Lenient),
              u"3 kayıt bulundu (harf ayrımsız). 1 sure dosyası okunamadı.");
}

TEST(CommandLine, TurnsTheModeOnAndTakesNoValue) {
    EXPECT_FALSE(parseCommandLine({}).lenient);
    EXPECT_TRUE(parseCommandLine({"--lenient"}).lenient);
    // `--data` consumes the argument after it and `--lenient` does not, which leaves info as the
    // argument text.
    const CommandLine c = parseCommandLine({"--lenient", "--data", "/d", "info"});
    EXPECT_TRUE(c.lenient);
    EXPECT_EQ(c.argumentText, u"info");
    EXPECT_FALSE(parseCommandLine({"--lenient=1"}).error.empty());
    // After the options it is a word, as any other.
    EXPECT_FALSE(parseCommandLine({"info", "--lenient"}).lenient);
    EXPECT_NE(readerHelp().find("--lenient"), std::string::npos);
}

namespace {

// The window's model over the bundled sample data.
struct MainFormSampleTest : ::testing::Test {
    test::ScriptedPlatform platform{std::filesystem::path(TELVIRA_SAMPLE_DATA).parent_path()};
    MainForm f{platform};
    EventTable events{f};

    // After these two calls a chapter is already shown, which the first test relies on: it reads
    // the chapter's lines without choosing one.
    void SetUp() override {
        f.initialize(u"");
        f.activate();
    }
    // Gives the first occurrence in the pane as it is now. A missing text is reported but does not
    // stop the test, and npos is returned.
    size_t at(std::u16string_view text) const {
        const size_t p = f.pane.text().find(text);
        EXPECT_NE(p, std::u16string::npos) << toUtf8(text);
        return p;
    }
};

} // namespace

TEST_F(MainFormSampleTest, QuotesTheVerseUnderThePlaceWithItsReference) {
    // Index 5 depends on the sample chapter's layout, so the next line checks that verse 3 really
    // stands there before its three-unit number is cut off.
    const std::u16string verse3(f.lineLists().chapterLines().at(5));
    ASSERT_TRUE(verse3.starts_with(u"3. "));
    const std::u16string quote = verse3.substr(3) + u"\n(Ürkek Ambar 1/3)";
    // The whole chapter as the file stores it: any place in the verse's line.
    EXPECT_EQ(f.verseQuote(at(verse3)), quote);
    // The place just behind the verse's last unit still belongs to its line.
    EXPECT_EQ(f.verseQuote(at(verse3) + verse3.size()), quote);
    // The title and the preface are no verses, nor are the blank lines between.
    EXPECT_EQ(f.verseQuote(0), std::nullopt);
    EXPECT_EQ(f.verseQuote(at(f.lineLists().chapterLines().at(1))), std::nullopt);
    // A place beyond the end of the text is answered with no quote as well.
    EXPECT_EQ(f.verseQuote(f.pane.text().size() + 1), std::nullopt);

    // One verse shown alone.
    f.chooseVerse(3);
    // The pane's text has changed, so the verse's place is looked up again; the earlier offset
    // belonged to the whole chapter.
    EXPECT_EQ(f.verseQuote(at(verse3) + 5), quote);
    EXPECT_EQ(f.verseQuote(0), std::nullopt);

    f.copyVerseQuote(at(verse3));
    f.copyVerseQuote(0); // off a verse: nothing is copied
    // A single entry shows both that the first call copied the quote and that the second added
    // nothing, not even an empty text.
    EXPECT_EQ(platform.copied, std::vector<std::u16string>{quote});
}

TEST_F(MainFormSampleTest, QuotesAHitOfEitherSearchWithoutItsTitle) {
    f.focusChanged(FocusTarget::SearchBox);
    f.typeSearchWord(u"mötasal");
    // Scope 0 and a single chapter's scope go through different searches, yet a hit of either must
    // give the same form of quote.
    for (int16_t scope : {int16_t(0), int16_t(3)}) {
        f.chooseScope(scope);
        f.click(f.searchButton);
        const auto hit = f.hitAt(at(u"mötasal"));
        ASSERT_TRUE(hit);
        ASSERT_GT(hit->verse, 0);
        // The hit's stretch begins with its title; `lineOffset` is the length to skip, so the rest
        // of the stretch is the verse's line, number included.
        const std::u16string line =
            f.pane.text().substr(hit->paneStart + hit->lineOffset, hit->length - hit->lineOffset);
        const std::u16string number = decimalText(hit->verse) + u". ";
        ASSERT_TRUE(line.starts_with(number)) << toUtf8(line);
        std::u16string name = f.chapterSelector.item(hit->chapter);
        // Drops everything up to the first space and then from the last opening bracket on, so a
        // name that has brackets of its own keeps them.
        name = name.substr(name.find(u' ') + 1);
        name = name.substr(0, name.rfind(u" ("));
        // The place asked for is the start of the hit, on its title, and the verse is quoted all
        // the same. The chapter index counts from 0, hence the added one in the reference.
        EXPECT_EQ(f.verseQuote(hit->paneStart), line.substr(number.size()) + u"\n(" + name + u" " +
                                                    decimalText(hit->chapter + 1) + u"/" +
                                                    decimalText(hit->verse) + u")");
    }
}
