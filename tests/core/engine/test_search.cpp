// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on its own: translations opened side by side, searched, and a folder swapped
// under a running search; no window model anywhere.
#include <gtest/gtest.h>

#include <functional>

#include "TempDataFolder.h"
#include "core/engine/HitWriter.h"
#include "core/engine/Search.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

// A translation of chapters 1..count; chapter n has 2 + n % 3 verses "k. <word> n/k".
void writeTranslation(test::TempDataFolder& d, const std::u16string& word, int count = 114) {
    d.writeStandardIndex(count);
    for (int n = 1; n <= count; ++n) {
        std::vector<std::u16string> lines{decimalText(n) + u". Sure", u"ön", u"söz"};
        for (int k = 1; k <= 2 + n % 3; ++k)
            lines.push_back(decimalText(k) + u". " + word + u" " + decimalText(n) + u"/" +
                            decimalText(k));
        d.writeChapter(n, lines);
    }
}

struct Recorded : HitConsumer {
    std::vector<std::u16string> hits; // "t: chapter/verse line"
    std::function<void()> after = [] {};
    bool take(const SearchHit& h) override {
        hits.push_back(decimalText(static_cast<long long>(h.translation)) + u": " +
                       decimalText(h.file) + u"/" + decimalText(h.verse()) + u" " +
                       std::u16string(h.line));
        after();
        return true;
    }
};

struct Steps : SearchProgress {
    std::function<void(int)> begun = [](int) {};
    void chapterBegun(int n) override { begun(n); }
};

SearchReport searchAll(std::vector<const Translation*> in, const std::u16string& word,
                       Recorded& into, Steps& steps, SearchScope scope = SearchScope::whole()) {
    SharedReader reader;
    Search search(reader);
    StopToken stop;
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    return search.run(pattern, in, scope, into, stop, steps);
}

} // namespace

TEST(Search, TwoTranslationsOpenAtOnceAreSearchedChapterByChapter) {
    test::TempDataFolder a, b;
    writeTranslation(a, u"rahmet");
    writeTranslation(b, u"merhamet", 3); // only three chapters
    Translation first(a.dataFolder(), u"birinci"), second(b.dataFolder(), u"ikinci");
    SharedReader reader;
    ASSERT_TRUE(first.readIndex(reader).usable());
    ASSERT_TRUE(second.readIndex(reader).usable());

    Recorded hits;
    Steps steps;
    const SearchReport r = searchAll({&first, &second}, u"met 2/2", hits, steps);
    // Chapter 2 in the first, then in the second: the chapter comes first, then each
    // translation in the order given.
    EXPECT_EQ(hits.hits,
              (std::vector<std::u16string>{u"0: 2/2 2. rahmet 2/2", u"1: 2/2 2. merhamet 2/2"}));
    EXPECT_EQ(r.hits, 2);
    // The second's missing chapters are its own problems.
    EXPECT_EQ(r.unreadable, 111);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems.front().translation, 1u);
    EXPECT_EQ(r.problems.front().chapter, u"4");

    Recorded one;
    searchAll({&first, &second}, u"3/2", one, steps, SearchScope::of(u"3"));
    EXPECT_EQ(one.hits,
              (std::vector<std::u16string>{u"0: 3/2 2. rahmet 3/2", u"1: 3/2 2. merhamet 3/2"}));
}

TEST(Search, CountsPerChapterNameEachTranslation) {
    test::TempDataFolder a, b;
    writeTranslation(a, u"rahmet", 2);
    writeTranslation(b, u"rahmet", 2);
    Translation first(a.dataFolder()), second(b.dataFolder());
    SharedReader reader;
    first.readIndex(reader);
    second.readIndex(reader);
    ChapterCounts counts(2);
    SharedReader r2;
    Search search(r2);
    StopToken stop;
    SearchProgress quiet;
    const WildcardPattern p = WildcardPattern::forSearchWord(u"rahmet 2");
    const SearchScope scope = SearchScope::of(u"2", 1);
    const SearchReport report = search.run(p, {&first, &second}, scope, counts, stop, quiet);
    EXPECT_EQ(counts.lines({&first, &second}, scope, report, {u"A", u"B"}),
              u"A: 2. Sure 2: 4\nB: 2. Sure 2: 4\nToplam: 8\n");
}

// The folder is put aside and another put in its place between two chapters, as an import
// does: the search goes on in the folder it began with, or says that it changed; it never
// reads on in the other.
TEST(Search, AFolderSwappedMidSearchIsNeverMixedIn) {
    for (const bool oldFilesRemoved : {false, true}) {
        SCOPED_TRACE(oldFilesRemoved);
        test::TempDataFolder a, b;
        writeTranslation(a, u"eski");
        writeTranslation(b, u"yeni");
        Translation t(a.dataFolder());
        SharedReader reader;
        t.readIndex(reader);
        Recorded hits;
        Steps steps;
        const auto aside = a.programFolder() / "aside";
        steps.begun = [&](int n) {
            if (n != 50)
                return;
            std::filesystem::rename(a.dataFolder(), aside);
            std::filesystem::rename(b.dataFolder(), a.dataFolder());
            if (oldFilesRemoved)
                for (int k = 60; k <= 114; ++k)
                    std::filesystem::remove(aside / (std::to_string(k) + ".dos"));
        };
        const SearchReport r = searchAll({&t}, u"/", hits, steps); // every verse
        for (const auto& hit : hits.hits) {
            ASSERT_NE(hit.find(u"eski"), std::u16string::npos)
                << std::string(hit.begin(), hit.end());
        }
        EXPECT_EQ(r.translationChanged, oldFilesRemoved);
        EXPECT_EQ(r.unreadable, 0);
        EXPECT_FALSE(hits.hits.empty());
        if (oldFilesRemoved) {
            EXPECT_NE(searchReportText(r).find(u"değiştirildi"), std::u16string::npos);
        }
    }
}

TEST(Highlighter, RunsJoinOverlappingOccurrencesAndFollowTheLetterRule) {
    const struct {
        std::u16string word, text;
        Letters letters;
        std::vector<std::pair<size_t, size_t>> runs;
    } cases[] = {
        {u"aa", u"xaaay aa", Letters::Exact, {{1, 3}, {6, 2}}},
        {u"İSA", u"isa ısa İsa", Letters::Exact, {{0, 3}, {8, 3}}},
        {u"gunes", u"Güneş gunes", Letters::Lenient, {{0, 5}, {6, 5}}},
        {u"güneş", u"Güneş gunes", Letters::Lenient, {{0, 5}}},
        {u"", u"abc", Letters::Exact, {}},
        {u"a*", u"a* ab", Letters::Exact, {{0, 2}}}, // wildcards are letters here
    };
    for (const auto& c : cases) {
        Highlighter h(c.word, c.letters);
        std::vector<std::pair<size_t, size_t>> got;
        for (const ColourRun& run : h.runs(c.text))
            got.emplace_back(run.start, run.length);
        EXPECT_EQ(got, c.runs) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(Translation, AChapterIsReadWithItsVersesByNumber) {
    test::TempDataFolder d;
    writeTranslation(d, u"söz", 5);
    Translation t(d.dataFolder());
    const Chapter c = readChapter(t, u"4");
    EXPECT_TRUE(c.report.ok());
    EXPECT_EQ(c.title(), u"4. Sure");
    EXPECT_EQ(c.verseCount(), 3);
    EXPECT_EQ(c.verse(2).value(), u"2. söz 4/2");
    EXPECT_FALSE(c.verse(4).has_value());
    EXPECT_FALSE(c.verse(0).has_value());
    const Chapter missing = readChapter(t, u"9");
    EXPECT_EQ(missing.report.opened, OpenResult::Missing);
    EXPECT_EQ(missing.report.text(),
              u"Sure dosyası bulunamadı: " + (d.dataFolder() / "9.dos").u16string());
}

namespace {

// Steps counted; with events or without, as a window's or a command line's.
struct CountedSteps : SearchProgress {
    explicit CountedSteps(bool events) : events(events) {}
    bool events;
    int steps = 0;
    void step() override { ++steps; }
    bool stepsRunEvents() const override { return events; }
};

} // namespace

// Chapters of several blocks each, read whole or a block at a time into a list or tested block
// by block: the same hits, counts, problems and steps every way.
TEST(Search, AFileReadInBlocksGivesWhatTheWholeFileGives) {
    test::TempDataFolder d;
    d.writeStandardIndex(6);
    // More lines than a list holds, over many blocks.
    std::string many = "1. Uzun\r\nön\r\nsöz\r\n";
    for (int k = 1; k <= 33000; ++k)
        many += std::to_string(k) + (k % 7 ? ". bir ayet\r\n" : ". rahmet\r\n");
    d.writeBytes("1.dos", many);
    // UTF-8 well-formed throughout, LF line ends, several blocks.
    std::string utf8 = "2. Sure\nön\nsöz\n";
    for (int k = 1; k <= 9000; ++k)
        utf8 += std::to_string(k) + (k % 5 ? ". şükür\n" : ". rahmet ışık\n");
    d.writeBytes("2.dos", utf8);
    d.writeBytes("3.dos",
                 std::string("3\0.\0 \0r\0a\0h\0m\0e\0t\0", 18)); // UTF-16 without its mark
    // A verse longer than the search tests in one piece.
    d.writeBytes("4.dos", "4. Sure\r\nön\r\nsöz\r\n1. " + std::string(1'100'000, 'a') +
                              " rahmet\r\n2. rahmet");
    d.writeBytes("6.dos", "6. Sure\r\nön\r\nsöz\r\n1. rahmet\r");
    Translation t(d.dataFolder());
    SharedReader indexReader;
    ASSERT_TRUE(t.readIndex(indexReader).usable());

    for (const std::u16string word : {u"rahmet", u"ş?k"}) {
        for (const bool all : {true, false}) {
            SCOPED_TRACE(std::string(all ? "all" : "chapter 1") + " " + toUtf8(word));
            const SearchScope scope = all ? SearchScope::whole() : SearchScope::of(u"1");
            const WildcardPattern p = WildcardPattern::forSearchWord(word);
            struct Run {
                std::vector<std::u16string> hits;
                SearchReport report;
                int steps = 0;
            };
            auto run = [&](bool events, bool list) {
                SharedReader reader;
                Search search(reader);
                StopToken stop;
                CountedSteps steps(events);
                Recorded hits;
                LineList lines;
                ListStore store(lines);
                Run r;
                r.report = search.run(p, {&t}, scope, hits, stop, steps, list ? &store : nullptr);
                r.hits = hits.hits;
                r.steps = steps.steps;
                return r;
            };
            const Run whole = run(true, false), listed = run(true, true),
                      blocks = run(false, false);
            for (const Run* r : {&listed, &blocks}) {
                EXPECT_EQ(r->hits, whole.hits);
                EXPECT_EQ(r->report.hits, whole.report.hits);
                EXPECT_EQ(r->report.truncatedChapters, whole.report.truncatedChapters);
                EXPECT_EQ(r->report.unreadableChapters, whole.report.unreadableChapters);
                EXPECT_EQ(r->report.encodingHints.size(), whole.report.encodingHints.size());
                EXPECT_EQ(r->steps, whole.steps);
            }
            if (word == u"rahmet") {
                EXPECT_GT(whole.report.hits, 4000);
            }
            EXPECT_EQ(whole.report.truncatedChapters, std::vector<std::u16string>{u"1"});
        }
    }
}
