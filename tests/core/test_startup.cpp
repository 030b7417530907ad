// Start-up (first activation), later activations, bad data folders and Kapat.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "store/ChapterNumber.h"
#include "store/DataFolder.h"

using namespace telvira;
using test::FormHarness;

// Runs the main form from its first activation to its end, against temporary or bundled data
// folders. Start-up reads the index into two selectors, then loads the first chapter and builds
// its view, yielding on the way so that scripted callbacks can act in the middle. Initialize runs
// before Activate, and only the first activation does the work. Ending the program, even from
// inside a yield, stops the reading or the view where it stands.
TEST(Startup, IndexFillsBothSelectorsAndTheFirstChapterIsShown) {
    FormHarness h;
    h.writeSmallCorpus();
    h.start();
    Form1& f = h.form;
    EXPECT_EQ(f.Combo1.count(), 114);
    // Combo3 has one entry more because Tamamı stands first, so chapter n is item n here and item
    // n - 1 in Combo1.
    EXPECT_EQ(f.Combo3.count(), 115);
    EXPECT_EQ(f.Combo3.item(0), u"Tamamı");
    EXPECT_EQ(f.Combo3.item(1), f.Combo1.item(0));
    EXPECT_EQ(f.Combo1.selectedIndex(), 0);
    EXPECT_EQ(f.Combo2.text(), u"Tamamı");
    EXPECT_EQ(f.Combo3.text(), u"Tamamı");
    // The 23 units are the 17 of the title, two line ends of two units each, and the first two of
    // the next line.
    EXPECT_EQ(f.text.Text().substr(0, 23), u"1. Sure 1 başlığı\r\n\r\nÖn");
    EXPECT_EQ(f.Text1.text(), u"");
    EXPECT_EQ(f.focus(), FocusTarget::Text1);
    EXPECT_TRUE(f.cmd1.isDefault());
    EXPECT_FALSE(f.cmd5.enabled());
    EXPECT_FALSE(f.cmd6.enabled());
    EXPECT_EQ(f.Label7.caption(), u"");
    EXPECT_EQ(f.Label3.caption(), u"");
    EXPECT_FALSE(f.gizle.visible());
    EXPECT_FALSE(f.reader().isOpen());
}

TEST(Startup, BundledSampleDataEndsInTheReadyState) {
    const std::filesystem::path sample(TELVIRA_SAMPLE_DATA);
    // The platform gets the folder above the data folder, the place from which the form finds its
    // data.
    test::ScriptedPlatform platform(sample.parent_path());
    Form1 f(platform);
    f.Initialize(u"");
    f.Activate();
    EXPECT_EQ(f.Combo1.count(), 114);
    EXPECT_EQ(f.Combo3.count(), 115);
    EXPECT_EQ(f.Combo1.selectedIndex(), 0);
    EXPECT_EQ(f.Combo2.text(), u"Tamamı");
    EXPECT_EQ(f.Combo3.text(), u"Tamamı");
    const LineList& lines = f.ram().List1();
    // Combo2 holds two entries fewer than the chapter has lines, while toplam shows the full
    // count: 50 lines would give 48 and 50.
    EXPECT_EQ(f.Combo2.count(), lines.count() - 2);
    EXPECT_EQ(f.text.Text().substr(0, lines.at(0).size()), lines.at(0));
    EXPECT_EQ(f.toplam.caption(), decimalText(lines.count()));
    EXPECT_EQ(f.Label2.width(), 1935.0f);
    EXPECT_FALSE(f.cmd5.enabled());
    EXPECT_FALSE(f.cmd6.enabled());
    EXPECT_TRUE(f.cmd1.isDefault());
    EXPECT_EQ(f.focus(), FocusTarget::Text1);
    EXPECT_EQ(f.Label7.caption(), u"");
    EXPECT_EQ(f.Label3.caption(), u"");
    EXPECT_FALSE(f.gizle.visible());
}

TEST(Startup, EmptyIndexLinesBecomeEmptyEntries) {
    FormHarness h;
    // The blank line stays as an entry; dropping it would move chapter 3 up a row, and the rows
    // would no longer match the index lines.
    h.data.writeIndex({u"1. Bir", u"", u"3. Üç"});
    h.writeChapter(1, 4);
    h.start();
    ASSERT_EQ(h.form.Combo1.count(), 3);
    EXPECT_EQ(h.form.Combo1.item(1), u"");
    EXPECT_EQ(h.form.Combo3.item(2), u"");
}

TEST(Startup, YieldsBeforeEachIndexLineAndIgnoresActivationsMeanwhile) {
    FormHarness h;
    h.writeSmallCorpus(5);
    int entriesAtSecondYield = -1;
    // The first yield comes before the first line is read, so at the second yield just one entry
    // is present.
    h.platform.at(2, [&] {
        entriesAtSecondYield = h.form.Combo1.count();
        h.form.Activate(); // comes back from another window mid-way: nothing happens
    });
    h.start();
    EXPECT_EQ(entriesAtSecondYield, 1);
    EXPECT_EQ(h.form.Combo1.count(), 5);
    EXPECT_EQ(h.form.Combo3.count(), 6);
    // A later activation leaves everything as it was.
    std::u16string pane = h.form.text.Text();
    int opens = h.form.reader().openCount();
    h.form.Activate();
    EXPECT_EQ(h.form.text.Text(), pane);
    EXPECT_EQ(h.form.reader().openCount(), opens);
}

TEST(Startup, BadDataFolderIsReportedAndTheWindowStaysUsable) {
    struct Case {
        const char* name;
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
             // A folder at the index path exists but cannot be read as a file, so the message
             // differs from the one for a missing file.
             std::filesystem::create_directory(d.dataFolder() / "data.dos");
         },
         u"Veri dosyası okunamadı: "},
        {"empty index", [](test::TempDataFolder& d) { d.writeBytes("data.dos", ""); },
         u"Sure listesi boş: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        c.prepare(h.data);
        h.start();
        Form1& f = h.form;
        EXPECT_EQ(f.Label7.caption().substr(0, c.message.size()), c.message);
        EXPECT_GT(f.Label7.caption().size(), c.message.size()); // the path follows
        EXPECT_EQ(f.Combo1.count(), 0);
        EXPECT_EQ(f.Combo3.count(), 0);
        EXPECT_EQ(f.text.Text(), u"");
        // A search with no chapters must still come to its end: the button shows Ara again and
        // gizle is hidden.
        f.typeText1(u"ve");
        f.click(f.cmd1); // searches and reports instead of failing
        EXPECT_EQ(f.cmd1.caption(), u"Ara");
        EXPECT_FALSE(f.gizle.visible());
        f.click(f.cmd4);
        EXPECT_TRUE(f.ended());
        EXPECT_EQ(h.platform.endCalls, 1);
    }
}

TEST(Kapat, UnloadsEveryWindowAndEndsAtOnce) {
    FormHarness h;
    h.writeSmallCorpus(3);
    h.start();
    Form1& f = h.form;
    f.click(f.cmd2); // About window loaded
    f.click(f.cmd4);
    EXPECT_TRUE(f.ended());
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(f.ramLoaded());
    EXPECT_FALSE(f.form3.loaded());
    EXPECT_EQ(h.platform.endCalls, 1);
    // No further event is handled.
    f.chooseCombo1(1);
    EXPECT_EQ(f.Combo1.selectedIndex(), 0);
}

TEST(Kapat, InsideAYieldOfTheChapterLoadNoFurtherLineIsReadOrShown) {
    FormHarness h;
    h.writeSmallCorpus(3);
    h.writeChapter(1, 200);
    int yieldsAtEnd = 0;
    // Reading takes 54 yields when the chapter is written with 50, as in the next test, so with
    // 200 the 60th still falls within the reading.
    h.platform.at(60, [&] {
        h.form.clickLabel3();
        yieldsAtEnd = h.platform.yields;
    });
    h.start();
    Form1& f = h.form;
    EXPECT_TRUE(f.ended());
    // Equal counts show that the loop did not yield again after the end.
    EXPECT_EQ(h.platform.yields, yieldsAtEnd);
    EXPECT_EQ(f.text.Text(), u""); // the built view never began
    EXPECT_FALSE(f.reader().isOpen());
}

TEST(Kapat, InsideAYieldOfTheBuiltViewStopsTheView) {
    FormHarness h;
    h.writeSmallCorpus(3);
    h.writeChapter(1, 50);
    std::u16string paneAtKapat;
    // 54 yields read the file; the view then yields twice per line after the first.
    h.platform.at(54 + 10, [&] {
        // By the tenth yield of the view some lines are already in the pane, and this copy must
        // match the final text.
        paneAtKapat = h.form.text.Text();
        h.form.click(h.form.cmd4);
    });
    h.start();
    EXPECT_TRUE(h.form.ended());
    EXPECT_FALSE(paneAtKapat.empty());
    EXPECT_EQ(h.form.text.Text(), paneAtKapat);
    EXPECT_EQ(h.form.Combo3.count(), 4);          // index already read
    EXPECT_EQ(h.form.Combo3.selectedIndex(), -1); // step 8 never ran
}
