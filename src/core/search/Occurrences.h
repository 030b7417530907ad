// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring's rule, apart from any pane: where the search word occurs in a text, taken
// literally (its wildcards are plain units), its letters compared as the search compares them,
// and with the word modes each word on its own and only where a word of the text begins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/LetterFold.h"
#include "core/search/Words.h"

namespace telvira {

class OccurrenceFinder {
public:
    static constexpr size_t npos = std::u16string_view::npos;

    struct Occurrence {
        size_t start = npos;
        size_t length = 0;
        bool found() const { return start != npos; }
    };

    OccurrenceFinder() = default;
    // Exact: the word upper-cased is compared with the text upper-cased. Lenient: the letters
    // compared as WildcardPattern::forSearchWord(word, Letters::Lenient) compares them. All
    // words: each word of searchWords(word) is looked for, a text of blanks only as typed.
    // Word start: an occurrence begins where a word of the text begins, unless the word
    // begins with a blank or a star, as the search's pattern has it.
    OccurrenceFinder(std::u16string_view word, Letters letters, WordModes modes = {});

    // The first occurrence starting at `from` or later in text (as shown, not upper-cased);
    // where two words start at one place, the longer. An empty word occurs nowhere. Calls
    // with a growing `from` over the same text go on from where the last one read to, so a
    // whole colouring reads the text about once per word; restart() when the text changed.
    Occurrence next(std::u16string_view text, size_t from);
    void restart();

private:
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
        size_t foundAt = npos;        // ...and is this
    };

    void addNeedle(std::u16string_view typed, bool anchored);
    size_t nextOf(Needle& n, std::u16string_view text, size_t from) const;

    Letters letters_ = Letters::Exact;
    std::vector<Needle> needles_;
};

} // namespace telvira
