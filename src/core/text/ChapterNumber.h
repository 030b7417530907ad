// SPDX-License-Identifier: GPL-3.0-or-later
// The number rules: a text's leading decimal number, its shortest decimal text, and the
// 16-bit conversions with rounding half to even that counters and verse numbers use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

// Leading decimal number of a text (sign, digits, one decimal point). Blanks, tabs and line
// feeds are skipped wherever they stand; a text that does not begin with a number gives 0.
double leadingNumber(std::u16string_view text);

// Shortest decimal text: no leading zeros, no blank, no decimal point for a whole number.
std::u16string shortestDecimal(double value);

// The stem of the chapter file an index line names: "007. Ad" gives "7", "Ad" gives "0".
std::u16string chapterStem(std::u16string_view indexLine);

// Conversion of a fraction to a 16-bit integer, rounding half to even; nullopt on overflow.
std::optional<int16_t> toInt16(double value);

// Ascending whole numbers as ranges: "3, 5, 7-9".
std::u16string numberRanges(const std::vector<int>& ascending);

// Decimal text of a whole number, without a leading blank.
std::u16string decimalText(long long value);

} // namespace telvira
