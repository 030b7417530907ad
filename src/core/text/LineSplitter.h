// SPDX-License-Identifier: GPL-3.0-or-later
// The line rule of the data files, decided once per file from its decoded text: CR or CR LF
// ends a line and a lone LF is an ordinary character; but in a file that holds no CR at all
// (saved with Linux line ends) LF ends a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextBuffer.h"

namespace telvira {

enum class LineEnds {
    CrOrCrLf, // CR ends a line, an LF right after it belongs to the line end
    Lf,       // LF ends a line
};

// Lf for a text with an LF and no CR; CrOrCrLf for every other.
LineEnds lineEndsOf(std::u16string_view fileText);

// The line of text that starts at pos, by the rule given; pos moves past its line end.
std::u16string_view takeLine(std::u16string_view text, size_t& pos, LineEnds ends);

// Walks a file's decoded text line by line. Text after the last line end is one more line; a
// final line end gives no empty last line; an empty text has no lines.
class LineCursor {
public:
    LineCursor() = default;
    explicit LineCursor(TextBuffer fileText)
        : text_(std::move(fileText)), ends_(lineEndsOf(text_.view())) {}
    explicit LineCursor(std::u16string_view fileText) : LineCursor(TextBuffer(fileText)) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // Where the next line starts in the text, and the text's whole length.
    size_t position() const { return pos_; }
    size_t size() const { return text_.size(); }
    std::u16string next();
    // The next line as a view into the text, valid while the cursor lives.
    std::u16string_view nextView();
    LineEnds lineEnds() const { return ends_; }
    // Hands the text over; the views nextView gave stay valid as long as it lives.
    TextBuffer takeText() { return std::move(text_); }

private:
    TextBuffer text_;
    LineEnds ends_ = LineEnds::CrOrCrLf;
    size_t pos_ = 0;
};

// All lines of a file's decoded text, by the rule lineEndsOf picks for it.
std::vector<std::u16string> splitLines(std::u16string_view fileText);

} // namespace telvira
