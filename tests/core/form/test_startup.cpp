// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up (first activation), later activations, bad data folders and the end of the program.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"

using namespace telvira;
using test::FormHarness;

// Takes a MainForm from initialize and activate to its end and checks what the window holds on the
// way. The first activation reads the index into both selectors, then selects the first chapter,
// whose lines are read and after that built up in the pane. Reading and building give way to the
// platform at yields, and a test can hang an action on a numbered yield to close or activate the
// form in mid-work. Once the form has ended, the work in progress stops and a later choice of
// chapter has no effect.
TEST(MainForm, IndexFillsBothSelectorsAndTheFirstChapterIsShown) {
    FormHarness h;
    h.writeSmallCorpus();
    h.start();
    MainForm& f = h.form;
    EXPECT_EQ(f.chapterSelector.count(), 114);
    EXPECT_EQ(f.scopeSelector.count(), 115);
    EXPECT_EQ(f.scopeSelector.item(0), u"Tamamı");
    EXPECT_EQ(f.scopeSelector.item(1), f.chapterSelector.item(0));
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 0);
    EXPECT_EQ(f.verseSelector.text(), u"Tamamı");
    EXPECT_EQ(f.scopeSelector.text(), u"Tamamı");
    EXPECT_EQ(f.pane.text().substr(0, 23), u"1. Sure 1 başlığı\r\n\r\nÖn");
    EXPECT_EQ(f.searchBox.text(), u"");
    EXPECT_EQ(f.focus(), FocusTarget::SearchBox);
    EXPECT_TRUE(f.searchButton.isDefault());
    EXPECT_FALSE(f.nextButton.enabled());
    EXPECT_FALSE(f.previousButton.enabled());
    EXPECT_EQ(f.statusLine.caption(), u"");
    EXPECT_EQ(f.progressCounter.caption(), u"");
    EXPECT_FALSE(f.busyPanel.visible());
    EXPECT_FALSE(f.reader().isOpen());
}

// The command line's start: the index alone, no chapter chosen, so nothing is read or shown.
TEST(MainForm, ReadingTheIndexAloneChoosesNoChapter) {
    FormHarness h;
    h.writeSmallCorpus();
    h.form.initialize(u"");
    h.form.readIndex();
    MainForm& f = h.form;
    EXPECT_EQ(f.chapterSelector.count(), 114);
    // One more than the chapters, because entry 0 is "Tamamı"; a chapter's entry is therefore one
    // place further on here than in chapterSelector.
    EXPECT_EQ(f.scopeSelector.count(), 115);
    EXPECT_EQ(f.scopeSelector.text(), u"Tamamı");
    EXPECT_EQ(f.chapterSelector.selectedIndex(), -1);
    EXPECT_EQ(f.verseSelector.count(), 0);
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_EQ(f.reader().openCount(), 1); // the index file only
    f.activate();                         // the index is read once
    // Still 1, so this activation neither opened the index again nor loaded a chapter, as a usual
    // first activation would.
    EXPECT_EQ(f.reader().openCount(), 1);
}

TEST(MainForm, BundledSampleDataEndsInTheReadyState) {
    const std::filesystem::path sample(TELVIRA_SAMPLE_DATA);
    test::ScriptedPlatform platform(sample.parent_path());
    MainForm f(platform);
    EventTable events(f);
    f.initialize(u"");
    f.activate();
    EXPECT_EQ(f.chapterSelector.count(), 114);
    EXPECT_EQ(f.scopeSelector.count(), 115);
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 0);
    EXPECT_EQ(f.verseSelector.text(), u"Tamamı");
    EXPECT_EQ(f.scopeSelector.text(), u"Tamamı");
    const LineList& lines = f.lineLists().chapterLines();
    // The expected count comes from the lines just loaded, so the sample's first chapter may
    // change length without a change here.
    EXPECT_EQ(f.verseSelector.count(), lines.count() - 2);
    EXPECT_EQ(f.pane.text().substr(0, lines.at(0).size()), lines.at(0));
    EXPECT_EQ(f.progressTotal.caption(), decimalText(lines.count()));
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    EXPECT_FALSE(f.nextButton.enabled());
    EXPECT_FALSE(f.previousButton.enabled());
    EXPECT_TRUE(f.searchButton.isDefault());
    EXPECT_EQ(f.focus(), FocusTarget::SearchBox);
    EXPECT_EQ(f.statusLine.caption(), u"");
    EXPECT_EQ(f.progressCounter.caption(), u"");
    EXPECT_FALSE(f.busyPanel.visible());
}

TEST(MainForm, EmptyIndexLinesBecomeEmptyEntries) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir", u"", u"3. Üç"});
    h.writeChapter(1, 4);
    h.start();
    ASSERT_EQ(h.form.chapterSelector.count(), 3);
    EXPECT_EQ(h.form.chapterSelector.item(1), u"");
    // "Tamamı" holds entry 0 and "1. Bir" entry 1, so the empty second line is entry 2. Dropping
    // it would move the third chapter up by one.
    EXPECT_EQ(h.form.scopeSelector.item(2), u"");
}

TEST(MainForm, YieldsBeforeEachIndexLineAndIgnoresActivationsMeanwhile) {
    FormHarness h;
    h.writeSmallCorpus(5);
    // Stays -1 if the second yield is not reached, so a missing yield cannot pass as a count.
    int entriesAtSecondYield = -1;
    // A yield comes before each index line. At the second one just the first line has been
    // entered, hence the 1 expected below.
    h.platform.at(2, [&] {
        entriesAtSecondYield = h.form.chapterSelector.count();
        h.form.activate(); // comes back from another window mid-way: nothing happens
    });
    h.start();
    EXPECT_EQ(entriesAtSecondYield, 1);
    EXPECT_EQ(h.form.chapterSelector.count(), 5);
    EXPECT_EQ(h.form.scopeSelector.count(), 6);
    // A later activation leaves everything as it was.
    std::u16string pane = h.form.pane.text();
    // Kept to show that a later activation opens no file, since an unchanged pane alone could also
    // come from reading the same chapter again.
    int opens = h.form.reader().openCount();
    h.form.activate();
    EXPECT_EQ(h.form.pane.text(), pane);
    EXPECT_EQ(h.form.reader().openCount(), opens);
}

TEST(MainForm, BadDataFolderIsReportedAndTheWindowStaysUsable) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as these lambdas capture nothing.
        void (*prepare)(test::TempDataFolder&);
        std::u16string message;
    };
    const Case cases[] = {
        {"no data folder",
         [](test::TempDataFolder& d) { std::filesystem::remove_all(d.dataFolder()); },
         u"Veri klasörü bulunamadı: "},
        {"no index file", [](test::TempDataFolder&) {}, u"Veri dosyası bulunamadı: "},
        {"index is a folder",
         [](test::TempDataFolder& d) {
             // The name exists but is a folder, which must give the message for an unreadable file
             // and not the one for a missing file.
             std::filesystem::create_directory(d.dataFolder() / "data.dos");
         },
         u"Veri dosyası okunamadı: "},
        {"empty index", [](test::TempDataFolder& d) { d.writeBytes("data.dos", ""); },
         u"Sure listesi boş: "},
        {"index over the size limit",
         [](test::TempDataFolder& d) {
             // One byte over the limit is the smallest size that counts as too big.
             d.writeBytes("data.dos", std::string(SharedReader::kMaxFileBytes + 1, '1'));
         },
         u"Veri dosyası çok büyük: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        // Must come before start, because the first activation is what reads the index.
        c.prepare(h.data);
        h.start();
        MainForm& f = h.form;
        // Compares the beginning alone, since the path after it differs with each temporary
        // folder.
        EXPECT_EQ(f.statusLine.caption().substr(0, c.message.size()), c.message);
        EXPECT_GT(f.statusLine.caption().size(), c.message.size()); // the path follows
        EXPECT_EQ(f.chapterSelector.count(), 0);
        EXPECT_EQ(f.scopeSelector.count(), 0);
        EXPECT_EQ(f.pane.text(), u"");
        // A search with empty selectors must still run to its end and leave the window ready for
        // the next click.
        f.typeSearchWord(u"ve");
        f.click(f.searchButton); // searches and reports instead of failing
        EXPECT_EQ(f.searchButton.caption(), u"Ara");
        EXPECT_FALSE(f.busyPanel.visible());
        f.click(f.closeButton);
        EXPECT_TRUE(f.ended());
        EXPECT_EQ(h.platform.endCalls, 1);
    }
}

TEST(MainForm, NoDataFolderInAnyPlaceNamesThemAllAndListsThemInTheTooltip) {
    struct LookingPlatform : test::ScriptedPlatform {
        using ScriptedPlatform::ScriptedPlatform;
        // front() needs a list that is not empty, so places must be filled before the form asks
        // for its folder.
        std::filesystem::path dataFolder() const override { return places.front(); }
        std::vector<std::filesystem::path> dataFolderPlaces() const override { return places; }
        std::vector<std::filesystem::path> places;
    };
    test::TempDataFolder d;
    LookingPlatform platform(d.programFolder());
    platform.places = {d.programFolder() / "yok", "/yok/telvira/data"};
    MainForm f(platform);
    f.initialize(u"");
    f.activate();
    // The temporary folder's name changes from run to run, so the expected text is built with the
    // same path display as the message.
    const std::u16string first = displayPath(platform.places[0]);
    EXPECT_EQ(f.statusLine.caption(),
              u"Veri klasörü bulunamadı: " + first + u", /yok/telvira/data");
    // The status line joins the places with commas, while the tooltip puts each on a line of its
    // own in lookup order.
    EXPECT_EQ(f.statusLine.detail(), u"Veri klasörü bulunamadı. Bakılan yerler, sırayla:\n" +
                                         first + u"\n/yok/telvira/data");
    // The next report has no tooltip text of its own.
    f.statusLine.setCaption(u"0 kayıt bulundu.");
    // Setting a caption clears the detail, so an old list of places cannot stay beside a new
    // report.
    EXPECT_EQ(f.statusLine.detail(), u"");
}

TEST(MainForm, UnloadsEveryWindowAndEndsAtOnce) {
    FormHarness h;
    h.writeSmallCorpus(3);
    h.start();
    MainForm& f = h.form;
    f.click(f.aboutButton); // About window loaded
    f.click(f.closeButton);
    EXPECT_TRUE(f.ended());
    EXPECT_FALSE(f.loaded());
    // Ending unloads the line lists too, not just the windows.
    EXPECT_FALSE(f.lineListsLoaded());
    EXPECT_FALSE(f.aboutForm.loaded());
    EXPECT_EQ(h.platform.endCalls, 1);
    // No further event is handled.
    f.chooseChapter(1);
    // Had the choice been handled, the index would now be 1.
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 0);
}

TEST(MainForm, InsideAYieldOfTheChapterLoadNoFurtherLineIsReadOrShown) {
    FormHarness h;
    h.writeSmallCorpus(3);
    // The index has 3 lines, so with 200 lines in this chapter yield 60 falls while its file is
    // being read.
    h.writeChapter(1, 200);
    int yieldsAtEnd = 0;
    h.platform.at(60, [&] {
        h.form.clickProgressCounter();
        // Noted after the program has ended. An equal count after start returns shows that the
        // reading loop gave way no further.
        yieldsAtEnd = h.platform.yields;
    });
    h.start();
    MainForm& f = h.form;
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(h.platform.yields, yieldsAtEnd);
    EXPECT_EQ(f.pane.text(), u""); // the built view never began
    // Leaving in the middle of a file must still close it.
    EXPECT_FALSE(f.reader().isOpen());
}

TEST(MainForm, InsideAYieldOfTheBuiltViewStopsTheView) {
    FormHarness h;
    h.writeSmallCorpus(3);
    h.writeChapter(1, 50);
    std::u16string paneAtQuit;
    // 54 yields read the file; the view then yields twice per line after the first.
    h.platform.at(54 + 10, [&] {
        // Copied before the click, so that any line added after the end shows up as a difference.
        paneAtQuit = h.form.pane.text();
        h.form.click(h.form.closeButton);
    });
    h.start();
    EXPECT_TRUE(h.form.ended());
    // A text that is not empty shows that the quit fell inside the view. If it had come during
    // reading, the next check would compare two empty texts and prove nothing.
    EXPECT_FALSE(paneAtQuit.empty());
    EXPECT_EQ(h.form.pane.text(), paneAtQuit);
    EXPECT_EQ(h.form.scopeSelector.count(), 4);          // index already read
    EXPECT_EQ(h.form.scopeSelector.selectedIndex(), -1); // the scope was never selected
}
