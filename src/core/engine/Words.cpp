// SPDX-License-Identifier: GPL-3.0-or-later
// The search's words: the table of word units, generated from the Unicode data, and the split.
#include "core/engine/Words.h"

#include <array>
#include <cstdint>

namespace telvira {
namespace {

struct Run {
    char16_t first;
    char16_t last;
};

constexpr Run kRuns[] = {
#include "WordUnitRanges.inc"
};

using Table = std::array<uint64_t, 0x10000 / 64>;

constexpr Table makeTable() {
    Table t{};
    for (const Run& r : kRuns)
        for (uint32_t c = r.first; c <= r.last; ++c)
            t[c / 64] |= uint64_t(1) << (c % 64);
    return t;
}

constexpr Table kTable = makeTable();

} // namespace

bool isWordUnit(char16_t c) {
    return (kTable[c / 64] >> (c % 64)) & 1;
}

std::vector<std::u16string_view> searchWords(std::u16string_view text) {
    std::vector<std::u16string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u' ') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && text[i] != u' ') {
            if (text[i] == u'[') {
                // The list's close is looked for as the pattern's compiler looks for it.
                size_t j = i + 1;
                if (j < text.size() && text[j] == u'!')
                    ++j;
                const size_t close = text.find(u']', j);
                i = close == std::u16string_view::npos ? text.size() : close + 1;
                continue;
            }
            ++i;
        }
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace telvira
