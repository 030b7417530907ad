// Line splitting of decoded data files.
#include "core/text/LineSplitter.h"

namespace telvira {
namespace {

// Returns the line starting at pos and moves pos past its line end.
std::u16string_view takeLine(std::u16string_view text, size_t& pos, LineEnds ends) {
    const char16_t end = ends == LineEnds::Lf ? u'\n' : u'\r';
    size_t at = text.find(end, pos);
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

} // namespace

LineEnds lineEndsOf(std::u16string_view fileText) {
    if (fileText.find(u'\r') == std::u16string_view::npos &&
        fileText.find(u'\n') != std::u16string_view::npos)
        return LineEnds::Lf;
    return LineEnds::CrOrCrLf;
}

std::u16string LineCursor::next() {
    if (atEnd())
        return {};
    return std::u16string(takeLine(text_, pos_, ends_));
}

std::vector<std::u16string> splitLines(std::u16string_view fileText) {
    const LineEnds ends = lineEndsOf(fileText);
    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < fileText.size())
        lines.emplace_back(takeLine(fileText, pos, ends));
    return lines;
}

} // namespace telvira
