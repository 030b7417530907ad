// SPDX-License-Identifier: GPL-3.0-or-later
// The match highlighter: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/LetterFold.h"

namespace telvira {

class MainForm;

class MatchHighlighter {
public:
    explicit MatchHighlighter(MainForm& form) : f_(form) {}

    void colourMatches(long long startAt);
    // Lenient colours every occurrence that the lenient search's rule finds (the word's
    // letters compared as WildcardPattern::forSearchWord(word, Letters::Lenient) compares
    // them, its wildcards taken literally). Exact until set.
    void setLetters(Letters letters) { letters_ = letters; }

private:
    // The first occurrence of the word starting at 0-based position `from` or later, or npos.
    // The word and the pane are read afresh at every step. The pane is upper-cased as it is
    // read, and the look-up keeps its prefix-table state from one occurrence to the next while
    // neither text changed, so a whole colouring reads the pane once, whatever the word.
    size_t nextOccurrence(size_t from);
    // Lenient: whether the letters typed with their mark stand exactly at the occurrence.
    bool marksHold(const char16_t* occurrence) const;

    MainForm& f_;
    Letters letters_ = Letters::Exact;
    Letters wordLetters_ = Letters::Exact; // the mode word_ was made for
    std::u16string word_;                  // upper-cased; lenient: in plain form
    std::u16string exact_;                 // lenient: the word upper-cased
    std::vector<uint32_t> marks_;          // lenient: places of the letters typed with their mark
    std::vector<uint32_t> border_;         // longest proper border of each prefix of word_
    uint64_t wordVersion_ = UINT64_MAX, paneVersion_ = UINT64_MAX;
    size_t resumeFrom_ = SIZE_MAX; // the `from` that may go on with the kept state
    size_t scanned_ = 0;           // pane units read so far
    uint32_t matched_ = 0;         // word units matched before scanned_
};

} // namespace telvira
