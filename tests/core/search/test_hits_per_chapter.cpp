// SPDX-License-Identifier: GPL-3.0-or-later
// The last search's hits counted chapter by chapter: the counts the command line gives, each
// chapter's first hit in the pane, and nothing once the pane shows something else.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/search/HitsPerChapter.h"
#include "core/text/ChapterNumber.h"

using namespace telvira;

TEST(HitsPerChapter, CountsEachChaptersHitsAndFindsItsFirst) {
    test::FormHarness h;
    h.writeSmallCorpus(6);
    h.start();
    MainForm& f = h.form;
    // "metni" stands in every verse of every chapter.
    f.typeSearchWord(u"metni");
    f.click(f.searchButton);
    const std::vector<ChapterHits> all = hitsPerChapter(f);
    ASSERT_EQ(all.size(), 6u);
    for (int16_t c = 0; c < 6; ++c) {
        EXPECT_EQ(all[c].chapter, c);
        EXPECT_EQ(all[c].name, f.chapterSelector.item(c));
        EXPECT_EQ(all[c].hits, 3 + (c + 1) % 5); // the corpus's verses per chapter
        // The chapter's first hit starts there, with its title.
        EXPECT_TRUE(std::u16string_view(f.pane.text())
                        .substr(all[c].firstHit)
                        .starts_with(decimalText(c + 1) + u". Sure " + decimalText(c + 1) +
                                     u" başlığı - 1. ayet"))
            << c;
    }

    // One chapter's scope: one row.
    f.chooseScope(4);
    f.click(f.searchButton);
    const std::vector<ChapterHits> one = hitsPerChapter(f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].chapter, 3);
    EXPECT_EQ(one[0].hits, 3 + 4 % 5);

    f.chooseChapter(1);
    EXPECT_TRUE(hitsPerChapter(f).empty());
}
