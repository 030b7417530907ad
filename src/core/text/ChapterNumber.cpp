// SPDX-License-Identifier: GPL-3.0-or-later
// Number rules shared by the readers, the verse reader and the search.
#include "core/text/ChapterNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace telvira {
namespace {

bool skipped(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string widen(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

} // namespace

double leadingNumber(std::u16string_view text) {
    // Collect the number's characters in ASCII, then let strtod do the exact conversion.
    std::string number;
    bool seenDigit = false, seenPoint = false, seenSign = false;
    for (char16_t c : text) {
        if (skipped(c))
            continue;
        if (digit(c)) {
            number.push_back(static_cast<char>(c));
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            number.push_back('.');
            seenPoint = true;
        } else if ((c == u'-' || c == u'+') && !seenSign && !seenDigit && !seenPoint) {
            number.push_back(static_cast<char>(c));
            seenSign = true;
        } else {
            break;
        }
        // A number of thousands of digits is no chapter number; its value is out of range anyway.
        if (number.size() > 400)
            break;
    }
    if (!seenDigit)
        return 0.0;
    double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::u16string shortestDecimal(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return u"0";
    if (value == std::trunc(value) && std::fabs(value) < 1e18)
        return decimalText(static_cast<long long>(value));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return widen(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

std::u16string chapterStem(std::u16string_view indexLine) {
    return shortestDecimal(leadingNumber(indexLine));
}

std::optional<int16_t> toInt16(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double r = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::u16string decimalText(long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return widen(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

std::u16string numberRanges(const std::vector<int>& ascending) {
    std::u16string out;
    for (size_t i = 0; i < ascending.size();) {
        size_t j = i;
        while (j + 1 < ascending.size() && ascending[j + 1] == ascending[j] + 1)
            ++j;
        if (!out.empty())
            out += u", ";
        out += decimalText(ascending[i]);
        if (j > i)
            out += (j == i + 1 ? u", " : u"-") + decimalText(ascending[j]);
        i = j + 1;
    }
    return out;
}

} // namespace telvira
