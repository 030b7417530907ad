// SPDX-License-Identifier: GPL-3.0-or-later
// Upper-casing for the search, by a table compiled in: the simple upper-case mapping comes
// from a file generated at build time from the Unicode data, the Turkish i rules from here.
#include "core/engine/CaseMapping.h"

#include <array>

namespace telvira {
namespace {

struct Change {
    char16_t unit;
    char16_t upper;
};

constexpr Change kChanges[] = {
#include "CaseTableChanges.inc"
};

using Table = std::array<char16_t, 0x10000>;

constexpr Table makeTable() {
    Table table{};
    for (uint32_t c = 0; c < 0x10000; ++c)
        table[c] = static_cast<char16_t>(c);
    for (const Change& ch : kChanges)
        table[ch.unit] = ch.upper;
    // Turkish: the dotted and the dotless i are two letters with their own capitals.
    table[u'i'] = u'İ';
    table[u'ı'] = u'I';
    return table;
}

constexpr Table kTable = makeTable();

} // namespace

char16_t upperUnit(char16_t c) {
    return kTable[c];
}

const char16_t* upperTable() {
    return kTable.data();
}

std::u16string toUpper(std::u16string_view s) {
    std::u16string out(s);
    toUpperInPlace(out);
    return out;
}

void toUpperInPlace(std::u16string& s) {
    for (char16_t& c : s)
        c = kTable[c];
}

} // namespace telvira
