// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the hits per chapter from where each came from.
#include "core/search/HitsPerChapter.h"

#include "core/form/MainForm.h"

namespace telvira {

std::vector<ChapterHits> hitsPerChapter(const MainForm& form) {
    std::vector<ChapterHits> counts;
    for (const HitOrigin& hit : form.hitOrigins.current(form.pane.version())) {
        // A chapter's hits come one after another, so only the last row can be its.
        if (counts.empty() || counts.back().chapter != hit.chapter) {
            ChapterHits c;
            c.chapter = hit.chapter;
            c.name = hit.chapter >= 0 ? form.chapterSelector.item(hit.chapter) : u"?";
            c.firstHit = hit.paneStart;
            counts.push_back(std::move(c));
        }
        ++counts.back().hits;
    }
    return counts;
}

} // namespace telvira
