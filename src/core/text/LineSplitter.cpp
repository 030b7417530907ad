// SPDX-License-Identifier: GPL-3.0-or-later
// Line splitting of decoded data files.
#include "core/text/LineSplitter.h"

#include "core/text/Find.h"

namespace telvira {

// pos must not exceed text.size(), or substr throws. With CrOrCrLf, "a\r\nb" from 0 gives "a" and
// leaves pos at 3; the next call finds no CR, gives "b" and sets pos to 4, the size.
std::u16string_view takeLine(std::u16string_view text, size_t& pos, LineEnds ends) {
    const char16_t end = ends == LineEnds::Lf ? u'\n' : u'\r';
    size_t at = findUnit(text, end, pos);
    if (at == std::u16string_view::npos) {
        std::u16string_view line = text.substr(pos);
        pos = text.size();
        return line;
    }
    std::u16string_view line = text.substr(pos, at - pos);
    pos = at + 1;
    if (ends == LineEnds::CrOrCrLf && pos < text.size() && text[pos] == u'\n')
        ++pos;
    return line;
}

LineEnds lineEndsOf(std::u16string_view fileText) {
    // One CR anywhere settles the rule, so the LF search runs only for a text without any.
    if (findUnit(fileText, u'\r', 0) == std::u16string_view::npos &&
        findUnit(fileText, u'\n', 0) != std::u16string_view::npos)
        return LineEnds::Lf;
    return LineEnds::CrOrCrLf;
}

std::u16string LineCursor::next() {
    return std::u16string(nextView());
}

std::u16string_view LineCursor::nextView() {
    // An empty line also comes back as an empty view; only atEnd(), asked beforehand, tells the
    // two apart.
    if (atEnd())
        return {};
    return takeLine(text_.view(), pos_, ends_);
}

std::vector<std::u16string> splitLines(std::u16string_view fileText) {
    const LineEnds ends = lineEndsOf(fileText);
    std::vector<std::u16string> lines;
    size_t pos = 0;
    // Each call moves pos forward, so the loop ends.
    while (pos < fileText.size())
        lines.emplace_back(takeLine(fileText, pos, ends));
    return lines;
}

} // namespace telvira
