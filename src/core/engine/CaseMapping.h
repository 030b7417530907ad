// SPDX-License-Identifier: GPL-3.0-or-later
// Upper-casing for the search: Turkish dotted and dotless i, and one unit in, one unit out, so
// that positions in an upper-cased line are positions in the original.
#pragma once

#include <string>
#include <string_view>

namespace telvira {

// 'i' becomes 'İ' and 'ı' becomes 'I'; every other unit takes its simple upper-case mapping.
// Surrogate units and mappings that would leave the 16-bit range keep the unit unchanged.
char16_t upperUnit(char16_t c);
// The whole mapping, 65,536 units, indexed by unit.
const char16_t* upperTable();

// Same length as s, unit by unit.
std::u16string toUpper(std::u16string_view s);
void toUpperInPlace(std::u16string& s);

} // namespace telvira
