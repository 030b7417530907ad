// SPDX-License-Identifier: GPL-3.0-or-later
// Side windows' logic: the press-and-hold trigger, the information mode, About and credits.
#include <gtest/gtest.h>

#include "FormHarness.h"

using namespace telvira;
using test::FormHarness;

// Drives the side windows through calls on the form, with a timer that is moved by hand and a
// platform that records opened links and the end of the program. A held press on the title icon
// leads to one window, the argument text to another, and a button to the About window, which leads
// on to the credits. No test waits in real time.
TEST(MainForm, OnlyAHoldOfTwoSecondsShowsTheWindowOncePerHold) {
    FormHarness h;
    MainForm& f = h.form;
    f.pressTitleIcon(1);
    f.holdTimer.advance(1900);
    f.releaseTitleIcon(1);
    // The release came at 1900 ms and stopped the count, so this further time must show nothing.
    f.holdTimer.advance(5000);
    EXPECT_FALSE(f.coupletForm.visible());

    f.pressTitleIcon(2); // any button; a new press starts a full count
    // 1999 and then 1 more make exactly 2000 ms. Had the 1900 ms of the first press been carried
    // over, the window would already be up.
    f.holdTimer.advance(1999);
    EXPECT_FALSE(f.coupletForm.visible());
    f.holdTimer.advance(1);
    EXPECT_TRUE(f.coupletForm.visible());
    EXPECT_FALSE(f.holdTimer.enabled());

    int shows = 0;
    // Added after the window was shown, so that showing is not counted. Each notice adds 1 if the
    // window is visible and 0 if not, which lets the hiding below leave the sum at 0.
    f.coupletForm.changed.add([&] { shows += f.coupletForm.visible(); });
    f.holdTimer.advance(3000); // held on for five seconds in all
    f.releaseTitleIcon(2);
    f.coupletForm.clickCoupletText();
    EXPECT_FALSE(f.coupletForm.visible());
    f.holdTimer.advance(5000); // needs a new hold
    EXPECT_FALSE(f.coupletForm.visible());
    EXPECT_EQ(shows, 0);
}

TEST(CoupletForm, FocusPassesToTheHiddenBoxAndAnyKeyHides) {
    FormHarness h;
    CoupletForm& w = h.form.coupletForm;
    w.show();
    w.coupletTextGotFocus();
    EXPECT_EQ(w.focus(), CoupletForm::Focus::KeyCatcher);
    w.keyDownKeyCatcher();
    EXPECT_FALSE(w.visible());
    // Hiding keeps this window loaded, unlike the information window, which is unloaded when a key
    // is pressed.
    EXPECT_TRUE(w.loaded());
}

TEST(InfoForm, OnlyTheExactWordInfoStartsIt) {
    const struct {
        std::u16string args;
        bool info;
    } cases[] = {{u"info", true},    {u"INFO", false}, {u"info ", false},
                 {u"info x", false}, {u"", false},     {u" info", false}};
    for (const auto& c : cases) {
        FormHarness h;
        h.writeSmallCorpus(2);
        // The return value tells whether the information window was started; the main window is
        // then left hidden.
        EXPECT_EQ(h.form.initialize(c.args), c.info);
        EXPECT_EQ(h.form.visible(), !c.info);
        EXPECT_EQ(h.form.infoForm.visible(), c.info);
    }
}

TEST(InfoForm, NoDataFileIsOpenedAndAKeyEndsTheProgram) {
    FormHarness h;
    h.writeSmallCorpus(2);
    ASSERT_TRUE(h.form.initialize(u"info"));
    // The corpus was written, so a count of 0 shows that the files were left alone, not that they
    // were absent.
    EXPECT_EQ(h.form.reader().openCount(), 0);
    h.form.sideWindowEvent([&] { h.form.infoForm.keyDown(); });
    EXPECT_TRUE(h.form.ended());
    EXPECT_FALSE(h.form.infoForm.loaded());
    EXPECT_EQ(h.platform.endCalls, 1);
    EXPECT_EQ(h.form.reader().openCount(), 0);
}

TEST(AboutForm, LeadsToTheCreditsAndOpensEachLinkOnce) {
    FormHarness h;
    h.writeSmallCorpus(2);
    h.start();
    MainForm& f = h.form;
    f.click(f.aboutButton);
    f.click(f.aboutButton);
    EXPECT_TRUE(f.aboutForm.visible());
    f.sideWindowEvent([&] { f.aboutForm.clickHomeLink(); });
    f.sideWindowEvent([&] { f.aboutForm.clickProductLink(); });
    // Asserted, because the next check reads entry 0. Two entries for two clicks also show that
    // neither link was opened twice.
    ASSERT_EQ(h.platform.opened.size(), 2u);
    EXPECT_EQ(h.platform.opened[0].back(), u'/');
    EXPECT_TRUE(f.aboutForm.visible());
    f.sideWindowEvent([&] { f.aboutForm.clickCreditsButton(); });
    EXPECT_FALSE(f.aboutForm.visible());
    EXPECT_TRUE(f.creditsForm.visible());
    f.sideWindowEvent([&] { f.creditsForm.clickCloseButton(); });
    EXPECT_FALSE(f.creditsForm.visible());
    // Back on the main window nothing has changed.
    EXPECT_EQ(f.verseSelector.text(), u"Tamamı");
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    // Coming back to the main window is a later activation and must not run the start again.
    f.activate();
    EXPECT_EQ(f.chapterSelector.selectedIndex(), 0);
}

TEST(MainForm, AFailedOpenIsReportedInTheStatusLine) {
    FormHarness h;
    h.platform.openSucceeds = false;
    h.form.click(h.form.webButton);
    // The attempt is recorded even though the platform reports failure.
    EXPECT_EQ(h.platform.opened.size(), 1u);
    EXPECT_EQ(h.form.statusLine.caption(), u"Web sayfası açılamadı.");
}
