// The match highlighter: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

class MainForm;

class MatchHighlighter {
public:
    explicit MatchHighlighter(MainForm& form) : f_(form) {}

    void colourMatches(long long startAt);

private:
    // The word is read afresh at every step; its upper-cased form and border table are
    // recomputed only when the search box's text changed.
    void refresh();
    // First position at or after from where the upper-cased pane holds the word, or npos.
    size_t find(std::u16string_view pane, size_t from) const;

    MainForm& f_;
    std::u16string word_;
    std::vector<size_t> border_;
    uint64_t wordVersion_ = UINT64_MAX;
};

} // namespace telvira
