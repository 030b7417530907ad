// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighter: finds every occurrence of a search word in a text (its wildcards taken
// literally, its letters compared as the search compares them) and gives the runs to colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/LetterFold.h"

namespace telvira {

struct ColourRun {
    size_t start = 0, length = 0;
};

class Highlighter {
public:
    Highlighter() = default;
    Highlighter(std::u16string_view word, Letters letters) { setWord(word, letters); }

    // Lenient colours every occurrence that the lenient search's rule finds (the word's
    // letters compared as WildcardPattern::forSearchWord(word, Letters::Lenient) compares
    // them).
    void setWord(std::u16string_view word, Letters letters);
    // Units an occurrence covers; 0 for an empty word, which occurs nowhere.
    size_t length() const { return word_.size(); }

    // The first occurrence starting at `from` or later, or npos. Asked again from one unit
    // after the last occurrence, in the same text, it goes on where it stopped, so colouring a
    // whole text reads it once whatever the word; call restart() when the text has changed.
    size_t next(std::u16string_view text, size_t from);
    void restart() { resumeFrom_ = SIZE_MAX; }

    // Every occurrence, overlapping ones included, as ascending runs with touching and
    // overlapping occurrences joined: what colouring them one by one leaves red.
    std::vector<ColourRun> runs(std::u16string_view text);

private:
    // Lenient: whether the letters typed with their mark stand exactly at the occurrence.
    bool marksHold(const char16_t* occurrence) const;

    Letters letters_ = Letters::Exact;
    std::u16string word_;          // upper-cased; lenient: in plain form
    std::u16string exact_;         // lenient: the word upper-cased
    std::vector<uint32_t> marks_;  // lenient: places of the letters typed with their mark
    std::vector<uint32_t> border_; // longest proper border of each prefix of word_
    size_t resumeFrom_ = SIZE_MAX; // the `from` that may go on with the kept state
    size_t scanned_ = 0;           // text units read so far
    uint32_t matched_ = 0;         // word units matched before scanned_
};

} // namespace telvira
