// The match highlighter: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>

namespace telvira {

class MainForm;

class MatchHighlighter {
public:
    explicit MatchHighlighter(MainForm& form) : f_(form) {}

    void colourMatches(long long startAt);

private:
    // The word and the pane are read afresh at every step; their upper-cased forms are
    // recomputed only when the texts changed, which keeps the loop linear in the pane.
    void refresh();

    MainForm& f_;
    std::u16string word_, pane_;
    uint64_t wordVersion_ = UINT64_MAX, paneVersion_ = UINT64_MAX;
};

} // namespace telvira
