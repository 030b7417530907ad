// SPDX-License-Identifier: GPL-3.0-or-later
// What a search and the index's reading report besides the hits, and the texts the window
// makes of a missing or unreadable file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "FormHarness.h"
#include "core/search/VerseSearch.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"

using namespace telvira;
using test::FormHarness;
using Stems = std::vector<std::u16string>;

namespace {

// Keeps every hit as title, line and origin; after each, asks `after` whether to take more.
struct Recorder : HitConsumer {
    std::vector<std::u16string> texts;
    // The entry counts from 0 and the position from 1: chapter 2's hit on its third verse is kept
    // as (1, 6).
    std::vector<std::pair<int16_t, int>> origins;
    // Runs once the hit is stored, so a callback that looks at `texts.size()` already counts the
    // hit just taken.
    std::function<bool()> after = [] { return true; };
    bool full = false;
    bool take(const SearchHit& hit) override {
        // A refused hit is neither stored nor asked about.
        if (full)
            return false;
        texts.push_back(hit.withTitle
                            ? std::u16string(hit.title) + u" | " + std::u16string(hit.line)
                            : std::u16string(hit.line));
        origins.emplace_back(static_cast<int16_t>(hit.entry), hit.position);
        // The hit that fills the recorder is still accepted, and only the next one is turned away.
        // With `texts.size() < 2` as the question, hits one and two are kept and the third gets
        // false.
        full = !after();
        return true;
    }
};

// Writes the corpus but does not start the form, so each test can remove or replace files before
// `h.start()` reads the index. The recorder is never cleared: a second search in one test appends
// to the hits of the first.
struct VerseSearchReportTest : ::testing::Test {
    FormHarness h;
    // Refers into `h`, so it must stay declared after it.
    MainForm& f = h.form;
    Recorder hits;

    void SetUp() override { h.writeSmallCorpus(); }
    // Runs the search without the button, handing the hits to the recorder instead of the window.
    // It therefore sets the request text to "Ara" itself; "Dur" in its place is what asks a
    // running search to stop.
    SearchReport search(std::u16string word, int16_t scope = 0) {
        f.chooseScope(scope);
        f.setStopRequest(u"Ara");
        return h.events.verseSearch().search(WildcardPattern::forSearchWord(word), hits);
    }
};

} // namespace

TEST_F(VerseSearchReportTest, ACompleteSearchReportsItsHitsAndNothingElse) {
    h.start();
    const SearchReport r = search(u"ayet 3 ", 2); // chapter 2 in one-chapter scope
    EXPECT_EQ(r.hits, 1);
    EXPECT_EQ(hits.texts, Stems{u"3. ayet 3 metni"});
    EXPECT_EQ(hits.origins[0], (std::pair<int16_t, int>(1, 6))); // entry 1, sixth line
    EXPECT_FALSE(r.stopped);
    EXPECT_FALSE(r.hitListFull);
    EXPECT_EQ(r.unreadable + r.tooLarge + r.truncated, 0);
    EXPECT_TRUE(r.index.usable());
    // The consumer keeps no list, so the window's lists stay as they were.
    EXPECT_EQ(f.lineLists().searchLines().count(), 0);
    EXPECT_EQ(f.lineLists().hits().count(), 0);
}

TEST_F(VerseSearchReportTest, AStopIsReportedWithTheHitsFoundBeforeIt) {
    h.start();
    // Each chapter has one verse 1, so the third hit comes from chapter 3. The callback still
    // returns true: the recorder is not full, and the stop request alone ends the search.
    hits.after = [&] {
        if (hits.texts.size() == 3)
            f.setStopRequest(u"Dur");
        return true;
    };
    const SearchReport r = search(u"ayet 1 ");
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.hits, 3);
    EXPECT_FALSE(r.hitListFull);
    EXPECT_EQ(hits.texts[2], u"3. Sure 3 başlığı | 1. ayet 1 metni");
    // The stop came in the middle of a chapter, and the file must be closed all the same.
    EXPECT_FALSE(f.reader().isOpen());
}

TEST_F(VerseSearchReportTest, AConsumerThatIsFullEndsTheSearchAsACut) {
    h.start();
    hits.after = [&] { return hits.texts.size() < 2; };
    const SearchReport r = search(u"*");
    EXPECT_TRUE(r.hitListFull);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.hits, 2);
}

TEST_F(VerseSearchReportTest, ChaptersUnreadableTooLargeOrTooLongAreCountedByNumber) {
    h.data.remove("7.dos");
    h.data.remove("9.dos");
    // A folder under the chapter's name exists but cannot be read as a file, so it counts with the
    // missing chapter 7 as unreadable.
    std::filesystem::create_directory(h.data.dataFolder() / "9.dos");
    h.data.writeBytes("11.dos", std::string(SharedReader::kMaxFileBytes + 1, 'a'));
    h.data.writeChapter(13, FormHarness::chapterLines(13, LineList::kMaxEntries));
    h.start();
    const SearchReport r = search(u"ayet 2 ");
    EXPECT_EQ(r.unreadable, 2);
    EXPECT_EQ(r.unreadableChapters, (Stems{u"7", u"9"}));
    EXPECT_EQ(r.tooLarge, 1);
    EXPECT_EQ(r.tooLargeChapters, Stems{u"11"});
    EXPECT_EQ(r.truncated, 1);
    EXPECT_EQ(r.truncatedChapters, Stems{u"13"});
    // Chapters 7, 9 and 11 give nothing, while the truncated chapter 13 is still searched and
    // gives its verse 2: 111 hits.
    EXPECT_EQ(r.hits, 114 - 3);
    EXPECT_FALSE(r.stopped);
    // One chapter alone: the same fields, for its own number.
    const SearchReport one = search(u"ayet", 9);
    // Only 9 is listed, so a report starts afresh with each search and carries nothing over from
    // the one before.
    EXPECT_EQ(one.unreadableChapters, Stems{u"9"});
    EXPECT_EQ(one.hits, 0);
}

TEST_F(VerseSearchReportTest, WithoutAnIndexNothingIsOpenedAndTheSearchCarriesStartUpsReport) {
    h.data.remove("data.dos");
    h.start();
    // Taken after start-up, so that only files opened by the search itself would change the count.
    const int opens = f.reader().openCount();
    const SearchReport r = search(u"ayet");
    EXPECT_EQ(r.index.problem, IndexReport::Problem::NoIndexFile);
    EXPECT_EQ(r.index.status.caption, f.indexReport().status.caption);
    EXPECT_EQ(r.hits, 0);
    EXPECT_EQ(r.unreadable, 0);
    EXPECT_EQ(f.reader().openCount(), opens);
}

TEST(Translation, EachProblemOfTheIndexIsNamed) {
    using P = IndexReport::Problem;
    const struct {
        const char* name;
        // Runs on the harness's data folder before the form is initialized. That folder exists but
        // holds no index yet, which is why "no index" has nothing to do.
        std::function<void(test::TempDataFolder&)> prepare;
        P problem;
        std::u16string caption; // its start; the path follows
    } cases[] = {
        {"fine", [](test::TempDataFolder& d) { d.writeStandardIndex(3); }, P::None, u""},
        {"no data folder",
         [](test::TempDataFolder& d) { std::filesystem::remove_all(d.dataFolder()); },
         P::NoDataFolder, u"Veri klasörü bulunamadı: "},
        {"no index", [](test::TempDataFolder&) {}, P::NoIndexFile, u"Veri dosyası bulunamadı: "},
        {"index is a folder",
         [](test::TempDataFolder& d) {
             std::filesystem::create_directory(d.dataFolder() / "data.dos");
         },
         P::Unreadable, u"Veri dosyası okunamadı: "},
        {"index too large",
         [](test::TempDataFolder& d) {
             d.writeBytes("data.dos", std::string(SharedReader::kMaxFileBytes + 1, '1'));
         },
         P::TooLarge, u"Veri dosyası çok büyük: "},
        {"empty index", [](test::TempDataFolder& d) { d.writeBytes("data.dos", ""); }, P::Empty,
         u"Sure listesi boş: "},
        {"index too long",
         [](test::TempDataFolder& d) {
             // Nothing but line ends: the number of entries goes past the limit here, not the size
             // in bytes.
             d.writeBytes("data.dos", std::string(ComboBox::kMaxEntries, '\n'));
         },
         P::TooLong, u"Sure listesi çok uzun, fazlası alınmadı: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        c.prepare(h.data);
        h.form.initialize(u"");
        const IndexReport r = h.form.readIndex();
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.status.caption.substr(0, c.caption.size()), c.caption);
        // An index that is too long stays usable with the entries that fitted; every other problem
        // makes it unusable.
        EXPECT_EQ(r.usable(), c.problem == P::None || c.problem == P::TooLong);
        if (c.problem != P::None) {
            EXPECT_EQ(r.status.caption, h.form.statusLine.caption());
        }
    }
}

// A search started while start-up found no data shows start-up's report again, tooltip and
// all, rather than a count of chapter files it could not read.
TEST(ChapterReader, ASearchWithoutDataRepeatsTheStartUpReport) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "no data folder" : "no index");
        FormHarness h;
        if (folder)
            std::filesystem::remove_all(h.data.dataFolder());
        h.start();
        const std::u16string caption = h.form.statusLine.caption();
        const std::u16string detail = h.form.statusLine.detail();
        // Overwrites start-up's message, so finding it again below proves that the search wrote it
        // anew.
        h.form.statusLine.setCaption(u"başka");
        h.form.typeSearchWord(u"ve");
        h.form.click(h.form.searchButton);
        EXPECT_EQ(h.form.statusLine.caption(), caption);
        EXPECT_EQ(h.form.statusLine.detail(), detail);
        EXPECT_EQ(h.form.searchButton.caption(), u"Ara");
    }
}

// A file that is there but cannot be read says so with the reason; one that is not there, and
// only then, is "bulunamadı".
TEST(ChapterReader, UnreadableFilesNameTheReason) {
    const bool root = ::geteuid() == 0; // reads every file whatever its mode
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare; // the chapter file's path
        // A text ending in ": " is the whole message before the path; any other is the reason that
        // follows the path.
        std::u16string end;
        bool needsPermissions = false;
    } cases[] = {
        {"absent", [](const auto&) {}, u"Sure dosyası bulunamadı: "},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, u" (klasör)"},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         u" (düz dosya değil)"},
        {"no read permission",
         [](const auto& p) {
             // The stream is a temporary, closed at the end of this statement, so the text is
             // written before the permissions are taken away.
             std::ofstream(p) << "2. Sure\r\n";
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         u" (izin yok)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && root)
            continue;
        FormHarness h;
        h.writeSmallCorpus(3);
        const auto path = h.data.dataFolder() / "2.dos";
        // The name must be free first: neither a folder nor a FIFO can be created over an existing
        // file.
        h.data.remove("2.dos");
        c.prepare(path);
        h.start();
        // Entries count from 0, so entry 1 opens 2.dos.
        h.form.chooseChapter(1);
        const std::u16string caption = h.form.statusLine.caption();
        if (c.end.ends_with(u": "))
            EXPECT_EQ(caption, c.end + displayPath(path));
        else
            EXPECT_EQ(caption, u"Sure dosyası okunamadı: " + displayPath(path) + c.end);
    }
}
