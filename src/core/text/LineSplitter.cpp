// Line splitting of decoded data files.
#include "core/text/LineSplitter.h"

namespace telvira {
namespace {

// Returns the line starting at pos and moves pos past its line end.
std::u16string_view takeLine(std::u16string_view text, size_t& pos) {
    size_t cr = text.find(u'\r', pos);
    if (cr == std::u16string_view::npos) {
        std::u16string_view line = text.substr(pos);
        pos = text.size();
        return line;
    }
    std::u16string_view line = text.substr(pos, cr - pos);
    pos = cr + 1;
    if (pos < text.size() && text[pos] == u'\n')
        ++pos;
    return line;
}

} // namespace

std::u16string LineCursor::next() {
    if (atEnd())
        return {};
    return std::u16string(takeLine(text_, pos_));
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < text.size())
        lines.emplace_back(takeLine(text, pos));
    return lines;
}

} // namespace telvira
