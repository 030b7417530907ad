// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighter: finds every occurrence of a search word in a text (its wildcards taken
// literally, its letters compared as the search compares them, the word modes applied as the
// search applies them) and gives the runs to colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/LetterFold.h"
#include "core/engine/Words.h"

namespace telvira {

struct ColourRun {
    size_t start = 0, length = 0;
};

class Highlighter {
public:
    Highlighter() = default;
    Highlighter(std::u16string_view word, Letters letters, WordModes modes = {}) {
        setWord(word, letters, modes);
    }

    // Lenient colours every occurrence that the lenient search's rule finds (the word's
    // letters compared as WildcardPattern::forSearchWord(word, Letters::Lenient) compares
    // them). All words: each word of searchWords(word) is looked for on its own (a text of
    // blanks only as typed). Word start: an occurrence begins where a word of the text begins,
    // unless the word begins with a blank or a star, as the search's pattern has it.
    void setWord(std::u16string_view word, Letters letters, WordModes modes = {});
    // Units the occurrence next() gave last covers (before any, the first word's); 0 for an
    // empty word, which occurs nowhere.
    size_t length() const { return length_; }

    // The first occurrence starting at `from` or later, or npos; where two words start at one
    // place, the longer. Asked again from one unit after the last occurrence, in the same text,
    // it goes on where it stopped, so colouring a whole text reads it once per word whatever
    // the words; call restart() when the text has changed.
    size_t next(std::u16string_view text, size_t from);
    void restart();

    // Every occurrence, overlapping ones included, as ascending runs with touching and
    // overlapping occurrences joined: what colouring them one by one leaves red.
    std::vector<ColourRun> runs(std::u16string_view text);

private:
    // One word looked for, with its place in the text kept from one look-up to the next.
    struct Needle {
        std::u16string word;          // upper-cased; lenient: in plain form
        std::u16string exact;         // lenient: the word upper-cased
        std::vector<uint32_t> marks;  // lenient: places of the letters typed with their mark
        std::vector<uint32_t> border; // longest proper border of each prefix of word
        bool anchored = false;        // only where a word of the text begins
        size_t resumeFrom = SIZE_MAX; // the `from` that may go on with the kept state
        size_t scanned = 0;           // text units read so far
        uint32_t matched = 0;         // word units matched before scanned
        size_t foundFrom = SIZE_MAX;  // the last answer was looked for from here...
        size_t foundAt = SIZE_MAX;    // ...and is this (npos: none)
    };

    void addNeedle(std::u16string_view typed, bool anchored);
    size_t nextOf(Needle& n, std::u16string_view text, size_t from) const;

    Letters letters_ = Letters::Exact;
    std::vector<Needle> needles_;
    size_t length_ = 0;
};

} // namespace telvira
