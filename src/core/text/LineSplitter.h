// The line rule of the data files: CR or CR LF ends a line; a lone LF is an ordinary character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace telvira {

// Walks a decoded text line by line. Text after the last line end is one more line; a final
// line end gives no empty last line; an empty text has no lines.
class LineCursor {
public:
    LineCursor() = default;
    explicit LineCursor(std::u16string text) : text_(std::move(text)) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::u16string next();

private:
    std::u16string text_;
    size_t pos_ = 0;
};

std::vector<std::u16string> splitLines(std::u16string_view text);

} // namespace telvira
