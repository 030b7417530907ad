// SPDX-License-Identifier: GPL-3.0-or-later
// The last search's hits counted chapter by chapter, for the window's list of counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace telvira {

class MainForm;

struct ChapterHits {
    int16_t chapter = -1; // chapterSelector entry; -1 for hits of chapters the index lists not
    std::u16string name;  // the chapter's index line
    int hits = 0;
    size_t firstHit = 0; // where its first hit starts in the pane
};

// In the order the search met the chapters, only those with hits; empty when the pane no
// longer shows the search's hits.
std::vector<ChapterHits> hitsPerChapter(const MainForm& form);

} // namespace telvira
