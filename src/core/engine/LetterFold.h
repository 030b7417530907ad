// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-lenient comparison: which upper-cased text units a typed unit finds when the
// search does not tell c from ç, i from ı, ' from ’ and so on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace telvira {

// How the search word's letters are compared with the text. Exact is the default: the word is
// upper-cased and compared unit by unit. Lenient: a letter typed in its plain form (a c g i I o
// s u and their capitals) finds every form of it (g finds g ğ, i and I find i ı İ I î Î, u
// finds u ü û ...), a letter typed with its mark finds only itself and its capital (ı finds ı
// and I, İ finds İ and i), any apostrophe finds ' ’ ‘ ʼ and any quotation mark " “ ”.
enum class Letters : uint8_t { Exact, Lenient };

// The plain form of an upper-cased unit: Ç→C, Ğ→G, İ Î→I, Ö→O, Ş→S, Ü Û→U, Â→A, ’ ‘ ʼ→' and
// “ ”→"; every other unit is its own plain form.
char16_t plainForm(char16_t upper);
// plainForm of the upper-cased unit, for every unit: the text as the lenient compare sees it.
const char16_t* plainUpperTable();
// True for a letter typed with its mark (ç ğ ı İ î ö ş ü û â, either case): it finds only
// itself and its capital.
bool typedWithMark(char16_t typed);

// The upper-cased units a typed unit finds in lenient mode, ascending; at most four.
struct UnitChoice {
    std::array<char16_t, 4> units{};
    uint8_t count = 0;
    bool accepts(char16_t upper) const;
};
UnitChoice lenientChoice(char16_t typed);
// The units other than their plain forms whose plain form lies in [lo, hi]: a lenient range
// takes a text letter whose exact or plain form lies in it.
std::vector<char16_t> foldedInto(char16_t lo, char16_t hi);

// A run of places each taking one of a few units, found in upper-cased text: the lenient form
// of the pattern's required run.
class ChoiceRun {
public:
    ChoiceRun() = default;
    // weights: how often each place's units stand in a text, roughly; the two lowest are
    // compared first.
    ChoiceRun(std::vector<UnitChoice> places, const std::vector<int>& weights);

    size_t size() const { return places_.size(); }
    // The first place at or after from where the run occurs in text, or npos.
    size_t find(std::u16string_view text, size_t from) const;

private:
    bool at(const char16_t* p) const;

    std::vector<UnitChoice> places_;
    size_t probeA_ = 0, probeB_ = 0;
};

} // namespace telvira
