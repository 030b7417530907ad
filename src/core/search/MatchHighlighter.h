// SPDX-License-Identifier: GPL-3.0-or-later
// The match highlighter: colours every literal occurrence of the search box's word red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/Highlighter.h"
#include "core/engine/LetterFold.h"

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
    // The word modes as the search used them: all words colours each word, word start only
    // where a word begins (Highlighter). Both off until set.
    void setWordModes(WordModes modes) { modes_ = modes; }

private:
    // The first occurrence of the word starting at 0-based position `from` or later, or npos.
    // The word and the pane are read afresh at every step; the highlighter keeps its place
    // while neither changed, so a whole colouring reads the pane once per word.
    size_t nextOccurrence(size_t from);

    MainForm& f_;
    Highlighter highlighter_;
    Letters letters_ = Letters::Exact;
    WordModes modes_;
    Letters wordLetters_ = Letters::Exact; // the modes the highlighter's word was set for
    WordModes wordModes_;
    uint64_t wordVersion_ = UINT64_MAX, paneVersion_ = UINT64_MAX;
};

} // namespace telvira
