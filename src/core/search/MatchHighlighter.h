// The match highlighter: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace telvira {

class MainForm;

class MatchHighlighter {
public:
    explicit MatchHighlighter(MainForm& form) : f_(form) {}

    void colourMatches(long long startAt);

private:
    // The first occurrence of the word starting at 0-based position `from` or later, or npos.
    // The word and the pane are read afresh at every step. The pane is upper-cased as it is
    // read, and the look-up keeps its prefix-table state from one occurrence to the next while
    // neither text changed, so a whole colouring reads the pane once, whatever the word.
    size_t nextOccurrence(size_t from);

    MainForm& f_;
    std::u16string word_;          // upper-cased
    std::vector<uint32_t> border_; // longest proper border of each prefix of word_
    uint64_t wordVersion_ = UINT64_MAX, paneVersion_ = UINT64_MAX;
    size_t resumeFrom_ = SIZE_MAX; // the `from` that may go on with the kept state
    size_t scanned_ = 0;           // pane units read so far
    uint32_t matched_ = 0;         // word units matched before scanned_
};

} // namespace telvira
