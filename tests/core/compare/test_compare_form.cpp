// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window's model over three disagreeing translations: rows aligned by verse
// number, the dash, the note of differing counts, and the search over all of them checked
// against the search of each alone.
#include <gtest/gtest.h>

#include <map>

#include "ThreeTranslations.h"
#include "core/compare/CompareForm.h"
#include "core/engine/Highlighter.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// The order here fixes the column indexes the tests rely on: birinci is 0, ikinci 1 and üçüncü 2.
std::vector<InstalledTranslation> threeOf(const test::ThreeTranslations& three) {
    return {{u"birinci", three.first()}, {u"ikinci", three.second()}, {u"üçüncü", three.third()}};
}

// The grid as text: "heading|cell|cell|...", a missing cell as "-".
std::vector<std::string> grid(CompareForm& f) {
    std::vector<std::string> out;
    for (size_t r = 0; r < f.rowCount(); ++r) {
        std::string line = toUtf8(f.rowHeading(r));
        for (size_t c = 0; c < f.columnCount(); ++c) {
            // A missing cell still carries text of its own, CompareForm::kMissing, so the present
            // flag decides what is written, not an empty string.
            const auto cell = f.cell(r, c);
            line += "|" + (cell.present ? toUtf8(cell.text) : std::string("-"));
        }
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(CompareForm, AlignsByVerseNumberWithADashAndSaysWhereCountsDiffer) {
    test::ThreeTranslations three;
    CompareForm f(threeOf(three));
    // The second argument is a verse number, not a row: verse 4 is marked at row 3, since rows
    // count from 0.
    f.showChapter(u"1", 4);
    // The second translation has verses 1, 2 and 4. Its third verse must stand in row "4" and
    // leave a gap at "3"; aligning by position would put "4. Yol şükürle." beside the others'
    // verse 3.
    EXPECT_EQ(grid(f),
              (std::vector<std::string>{
                  "1|1. Rahmet ve şükür dolu söz.|1. Rahmet, şükür ve söz.|1. Şükür rahmete.",
                  "2|2. Işık suya düştü.|2. Işık su üstünde.|2. Su ışıkla.",
                  "3|3. Gece ile gündüz.|-|3. Gündüz gece.",
                  "4|4. Şükür yolu uzun.|4. Yol şükürle.|4. Uzun yol.",
                  "5|-|-|5. Fazla ayet şükür.",
              }));
    EXPECT_EQ(f.cell(2, 1).text, CompareForm::kMissing);
    EXPECT_EQ(f.markedRow(), 3);
    EXPECT_EQ(f.note(), u"1. surede birinci çeviride 4, ikinci çeviride 3, üçüncü çeviride 5 "
                        u"ayet var.");
    EXPECT_EQ(f.rowSpeech(2), u"3. Ayet; birinci: 3. Gece ile gündüz.; ikinci: bu ayet yok; "
                              u"üçüncü: 3. Gündüz gece.");

    // Another verse of the same chapter moves the mark alone; equal counts say nothing.
    int replaced = 0, moved = 0;
    // The observers are added after the first showChapter, so the counters see only the changes
    // that follow.
    f.rowsReplaced.add([&] { ++replaced; });
    f.markMoved.add([&] { ++moved; });
    f.showChapter(u"1", 1);
    EXPECT_EQ(f.markedRow(), 0);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(replaced, 0);
    // Verse 0 marks no row, hence -1 below. Both counters run on from the previous step, so
    // replaced reaches 1 with this call.
    f.showChapter(u"2", 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(f.markedRow(), -1);
    EXPECT_EQ(f.rowCount(), 2u);
    EXPECT_EQ(f.note(), u"");

    // The columns chosen, in the order chosen.
    f.setShown({2, 0});
    EXPECT_EQ(f.columnName(0), u"üçüncü");
    // Columns now index the shown list {2, 0}, so üçüncü's text comes before birinci's.
    EXPECT_EQ(grid(f)[0], "1|1. Su.|1. Su akar, şükür.");
}

TEST(CompareForm, AChapterOneTranslationCannotReadIsDashesAndNamed) {
    test::ThreeTranslations three;
    std::filesystem::remove(three.second() / "2.dos");
    CompareForm f(threeOf(three));
    f.showChapter(u"2");
    EXPECT_EQ(grid(f), (std::vector<std::string>{"1|1. Su akar, şükür.|-|1. Su.",
                                                 "2|2. Dağ taş.|-|2. Dağ."}));
    // The two readable translations both have 2 verses, so the note holds the missing file alone,
    // without a sentence on differing counts.
    EXPECT_EQ(f.note(), u"ikinci: " + std::u16string(texts::kNoChapterFile) +
                            fromUtf8((three.second() / "2.dos").string()));
}

// Each column's hits and colour runs are those of a search of its translation alone; the rows
// are every verse hit in any, in chapter and verse order, with the other cells uncoloured.
TEST(CompareForm, SearchOverAllMatchesEachTranslationSearchedAlone) {
    test::ThreeTranslations three;
    const auto installed = threeOf(three);
    for (const auto& [word, letters] :
         {std::pair{u"şükür", Letters::Exact}, std::pair{u"sukur", Letters::Lenient},
          std::pair{u"ı*k", Letters::Exact}}) {
        SCOPED_TRACE(toUtf8(word));
        CompareForm f(installed);
        f.showChapter(u"1");
        f.search(word, letters, true);
        // The search has run to its end when search returns, so the rows and counts read below are
        // final.
        ASSERT_FALSE(f.searching());

        std::map<std::pair<int, int>, size_t> rowOf;
        for (size_t r = 0; r < f.rowCount(); ++r) {
            const auto& row = f.row(r);
            // The strict comparison checks the order and also rules out two rows for one verse,
            // which would make rowOf lose one.
            EXPECT_TRUE(r == 0 || std::pair(f.row(r - 1).file, f.row(r - 1).verse) <
                                      std::pair(row.file, row.verse));
            rowOf[{row.file, row.verse}] = r;
        }
        std::u16string expectedStatus;
        size_t hitCells = 0;
        for (size_t c = 0; c < installed.size(); ++c) {
            struct Lines : HitConsumer {
                std::map<std::pair<int, int>, std::u16string> lines;
                bool take(const SearchHit& h) override {
                    // Rows go by verse number, so the key takes the number from verseNumberOf; the
                    // place in the file can differ, as with ikinci's verse 4, the third it has. A
                    // verse() of 0 stays 0. The line is copied, as it is read after run has
                    // returned.
                    lines[{h.file, h.verse() ? verseNumberOf(h.line, h.verse()) : 0}] = h.line;
                    return true;
                }
            } alone;
            // The translation, reader and engine are made anew for every column, so the expected
            // result owes nothing to the form's own search.
            Translation t(installed[c].folder);
            SharedReader reader;
            Search engine(reader);
            StopToken never;
            SearchProgress quiet;
            const SearchReport report = engine.run(WildcardPattern::forSearchWord(word, letters),
                                                   {&t}, SearchScope::whole(), alone, never, quiet);
            EXPECT_EQ(f.hitCounts()[c], report.hits);
            expectedStatus +=
                (c ? u", " : u"") + installed[c].name + u": " + decimalText(report.hits);
            Highlighter colour(word, letters);
            for (const auto& [at, line] : alone.lines) {
                // This must come before rowOf[at] is used: for an absent key, operator[] would
                // insert row 0 and the wrong cell would be compared.
                ASSERT_TRUE(rowOf.count(at)) << at.first << ":" << at.second;
                const auto cell = f.cell(rowOf[at], c);
                EXPECT_EQ(cell.text, line);
                const auto runs = colour.runs(line);
                // The word is coloured as typed: a wildcard is no letter of it.
                EXPECT_EQ(runs.empty(),
                          std::u16string_view(word).find(u'*') != std::u16string_view::npos);
                // The loop below indexes both lists by the size of one, so unequal sizes have to
                // end the test here.
                ASSERT_EQ(cell.runs.size(), runs.size());
                for (size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(cell.runs[i].start, runs[i].start);
                    EXPECT_EQ(cell.runs[i].length, runs[i].length);
                }
            }
            // The other direction: a row is there because some translation was hit, and where this
            // one was not, its cell may show the verse but must carry no colour.
            for (const auto& [at, r] : rowOf) {
                if (!alone.lines.count(at)) {
                    EXPECT_TRUE(f.cell(r, c).runs.empty());
                }
            }
            hitCells += alone.lines.size();
        }
        // A verse hit in two translations is one row but adds 2 to hitCells, so the sum may exceed
        // the rows but not fall below them.
        EXPECT_GE(hitCells, f.rowCount());
        EXPECT_EQ(f.status(),
                  expectedStatus + std::u16string(letters == Letters::Lenient ? texts::kFoundLenient
                                                                              : texts::kFound));
    }
}

TEST(CompareForm, SearchRowsShowTheVerseInEveryTranslation) {
    test::ThreeTranslations three;
    CompareForm f(threeOf(three));
    f.showChapter(u"1");
    // Chapter 1 must have a note to begin with, or the empty note after the search would prove
    // nothing.
    ASSERT_FALSE(f.note().empty());
    f.search(u"fazla", Letters::Exact, true);
    EXPECT_EQ(f.note(), u"");
    // Search rows can come from several chapters, so the heading carries the chapter too: "1:5"
    // where the chapter view has "5".
    EXPECT_EQ(grid(f), (std::vector<std::string>{"1:5|-|-|5. Fazla ayet şükür."}));
    f.search(u"Akan", Letters::Exact, false); // chapter 1 alone
    EXPECT_EQ(f.rowCount(), 0u);
    f.search(u"önsöz iki", Letters::Exact, false);
    // A hit in the preface has no verse number; its heading says önsöz instead.
    EXPECT_EQ(grid(f), (std::vector<std::string>{"1:önsöz|Önsöz iki|Önsöz iki|Önsöz iki"}));
    // A search's rows stay until a chapter is chosen after it.
    f.showChapter(u"1", 2);
    EXPECT_FALSE(f.showsSearch());
    EXPECT_EQ(f.markedRow(), 1);
}

TEST(CompareForm, StopEndsTheSearchKeepingItsRowsAndABadPatternSearchesNothing) {
    test::ThreeTranslations three;
    CompareForm f(threeOf(three));
    int steps = 0;
    f.yield = [&] {
        // The stop comes from inside the running search, at the 300th call of yield. The counter
        // is not reset, so the second search below is not stopped by it.
        if (++steps == 300) {
            f.stop();
            f.showChapter(u"2"); // inert while searching
        }
    };
    f.search(u"e", Letters::Exact, true);
    EXPECT_TRUE(f.searchReport().stopped) << steps;
    // Had the showChapter call in yield taken effect, the chapter's rows would have replaced the
    // search's.
    EXPECT_TRUE(f.showsSearch());
    EXPECT_GT(f.rowCount(), 0u);
    // Rows are in chapter order, so the last one shows how far the search got: short of file 114.
    EXPECT_LT(f.row(f.rowCount() - 1).file, 114);

    // The bracket is left open, so no pattern can be made of the word and the status says so.
    f.search(u"[abc", Letters::Exact, true);
    EXPECT_EQ(f.status(), texts::kBadPattern);
}
