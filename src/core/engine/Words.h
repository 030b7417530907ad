// SPDX-License-Identifier: GPL-3.0-or-later
// The search's words: where a word of a line begins, how the search text falls into words, and
// the two word modes the user can turn on beside the letter rule.
#pragma once

#include <string_view>
#include <vector>

namespace telvira {

// Both off is the search as typed: the text is one run found anywhere in a line.
struct WordModes {
    // Each word of the search text begins where a word of the line begins: at the line's
    // start or after a unit that is no letter, digit or mark.
    bool wordStart = false;
    // The search text's words, split at blanks, must all be in the line, in any order; each
    // is a pattern of its own.
    bool allWords = false;

    bool operator==(const WordModes&) const = default;
};

// A letter, a decimal digit or a combining mark (Unicode's classes); a unit of a pair is none.
bool isWordUnit(char16_t c);
// True when a word can begin at pos of text: its start, or after a unit that is no word unit.
inline bool wordStartsAt(std::u16string_view text, size_t pos) {
    return pos == 0 || !isWordUnit(text[pos - 1]);
}

// The words of a search text: its runs between blanks. A bracket list is never split, so
// "[a b]" stays one word; an unclosed bracket takes the rest of the text.
std::vector<std::u16string_view> searchWords(std::u16string_view text);

} // namespace telvira
