// Side windows' logic: the press-and-hold trigger, the information mode, About and credits.
#include <gtest/gtest.h>

#include "FormHarness.h"

using namespace telvira;
using test::FormHarness;

// Drives the secondary windows through a harness whose timer is moved by hand and whose platform
// records page openings, so no real time passes. The main form holds the windows as members and
// control passes between them: a held press shows one, the word info replaces the main window with
// another, and the About window leads on to the credits. Ending the program from a side window is
// counted by the platform.
TEST(CoupletTrigger, OnlyAHoldOfTwoSecondsShowsTheWindowOncePerHold) {
    FormHarness h;
    Form1& f = h.form;
    f.pressImage2(1);
    f.Timer1.advance(1900);
    f.releaseImage2(1);
    f.Timer1.advance(5000);
    EXPECT_FALSE(f.form2.visible());

    f.pressImage2(2); // any button; a new press starts a full count
    f.Timer1.advance(1999);
    EXPECT_FALSE(f.form2.visible());
    f.Timer1.advance(1);
    EXPECT_TRUE(f.form2.visible());
    EXPECT_FALSE(f.Timer1.enabled());

    int shows = 0;
    // Listens only from here on, so the first showing is not counted; each notification that finds
    // the window visible adds one.
    f.form2.changed.add([&] { shows += f.form2.visible(); });
    f.Timer1.advance(3000); // held on for five seconds in all
    f.releaseImage2(2);
    f.form2.clickText1();
    EXPECT_FALSE(f.form2.visible());
    f.Timer1.advance(5000); // needs a new hold
    EXPECT_FALSE(f.form2.visible());
    EXPECT_EQ(shows, 0);
}

TEST(CoupletWindow, FocusPassesToTheHiddenBoxAndAnyKeyHides) {
    FormHarness h;
    Form2& w = h.form.form2;
    w.Show();
    w.Text1GotFocus();
    EXPECT_EQ(w.focus(), Form2::Focus::Text2);
    w.keyDownText2();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(w.loaded());
}

// The argument is compared whole, without trimming or case folding, and exactly one of the two
// windows appears.
TEST(InformationMode, OnlyTheExactWordInfoStartsIt) {
    const struct {
        std::u16string args;
        bool info;
    } cases[] = {{u"info", true},    {u"INFO", false}, {u"info ", false},
                 {u"info x", false}, {u"", false},     {u" info", false}};
    for (const auto& c : cases) {
        FormHarness h;
        h.writeSmallCorpus(2);
        EXPECT_EQ(h.form.Initialize(c.args), c.info);
        EXPECT_EQ(h.form.visible(), !c.info);
        EXPECT_EQ(h.form.form5.visible(), c.info);
    }
}

TEST(InformationMode, NoDataFileIsOpenedAndAKeyEndsTheProgram) {
    FormHarness h;
    h.writeSmallCorpus(2);
    ASSERT_TRUE(h.form.Initialize(u"info"));
    EXPECT_EQ(h.form.reader().openCount(), 0);
    // Form5's key unloads it and ends the program, unlike Form2's key, which only hides its
    // window.
    h.form.sideWindowEvent([&] { h.form.form5.keyDown(); });
    EXPECT_TRUE(h.form.ended());
    EXPECT_FALSE(h.form.form5.loaded());
    EXPECT_EQ(h.platform.endCalls, 1);
    EXPECT_EQ(h.form.reader().openCount(), 0);
}

TEST(AboutWindow, LeadsToTheCreditsAndOpensEachLinkOnce) {
    FormHarness h;
    h.writeSmallCorpus(2);
    h.start();
    Form1& f = h.form;
    f.click(f.cmd2);
    f.click(f.cmd2);
    EXPECT_TRUE(f.form3.visible());
    // Opening a link leaves the About window up; the step to the credits is what hides it.
    f.sideWindowEvent([&] { f.form3.clickLabel6(); });
    f.sideWindowEvent([&] { f.form3.clickLabel4(); });
    ASSERT_EQ(h.platform.opened.size(), 2u);
    EXPECT_EQ(h.platform.opened[0].back(), u'/');
    EXPECT_TRUE(f.form3.visible());
    f.sideWindowEvent([&] { f.form3.clickHakkinda(); });
    EXPECT_FALSE(f.form3.visible());
    EXPECT_TRUE(f.form4.visible());
    f.sideWindowEvent([&] { f.form4.clickCloseButton(); });
    EXPECT_FALSE(f.form4.visible());
    // Back on the main window nothing has changed.
    EXPECT_EQ(f.Combo2.text(), u"Tamamı");
    EXPECT_EQ(f.Label2.width(), 1935.0f);
    f.Activate();
    EXPECT_EQ(f.Combo1.selectedIndex(), 0);
}

TEST(WebLinks, AFailedOpenIsReportedInTheStatusLine) {
    FormHarness h;
    // The attempt is still recorded when opening fails, which is why one entry is expected below.
    h.platform.openSucceeds = false;
    h.form.click(h.form.cmd3);
    EXPECT_EQ(h.platform.opened.size(), 1u);
    EXPECT_EQ(h.form.Label7.caption(), u"Web sayfası açılamadı.");
}
