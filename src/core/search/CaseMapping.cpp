// Upper-casing for the search, by a table built once from the Unicode data.
#include "core/search/CaseMapping.h"

#include <array>

#include <unicode/uchar.h>

namespace telvira {
namespace {

using Table = std::array<char16_t, 0x10000>;

Table buildTable() {
    Table table{};
    for (uint32_t c = 0; c < 0x10000; ++c) {
        table[c] = static_cast<char16_t>(c);
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // half of a pair: a single unit has no case
        // ICU's u_toupper is the source of the simple (one-to-one) upper-case mapping.
        const UChar32 upper = u_toupper(static_cast<UChar32>(c));
        if (upper >= 0 && upper <= 0xFFFF)
            table[c] = static_cast<char16_t>(upper);
    }
    // Turkish: the dotted and the dotless i are two letters with their own capitals.
    table[u'i'] = u'İ';
    table[u'ı'] = u'I';
    return table;
}

const Table& table() {
    static const Table t = buildTable();
    return t;
}

} // namespace

char16_t upperUnit(char16_t c) {
    return table()[c];
}

std::u16string toUpper(std::u16string_view s) {
    std::u16string out(s);
    toUpperInPlace(out);
    return out;
}

void toUpperInPlace(std::u16string& s) {
    const Table& t = table();
    for (char16_t& c : s)
        c = t[c];
}

} // namespace telvira
