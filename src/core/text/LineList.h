// SPDX-License-Identifier: GPL-3.0-or-later
// A line list: ordered texts with a current position, counts and positions 16-bit signed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

class LineList {
public:
    static constexpr int16_t kMaxEntries = 32767;

    // Empties the list. A small list keeps its room for the next filling; a large one gives it
    // back.
    void clear();
    // Refuses the text once the list holds kMaxEntries; the caller reports it and stops filling.
    [[nodiscard]] bool append(std::u16string_view text);
    // Empties the list and gives back its room.
    void release();
    // An entry that is already in a text held elsewhere (the hits in the pane's text), kept as
    // its place there rather than copied; it reads as the source's units there, once they are
    // written. Refused once the list is full. Each entry of the list is then such a place.
    [[nodiscard]] bool appendPlace(const std::u16string& source, size_t start, size_t length);
    // The places' source, about to be let go by its holder, becomes the list's own text.
    void adopt(std::u16string& source);
    bool borrows(const std::u16string& source) const { return source_ == &source; }
    // Room for this many more units of text, so filling from a file never moves the text.
    void reserve(size_t moreUnits) { text_.reserve(text_.size() + moreUnits); }
    int16_t count() const { return static_cast<int16_t>(ends_.size()); }
    // Units of text held in all entries together.
    size_t units() const { return starts_.empty() ? text_.size() : placedUnits_; }
    bool full() const { return ends_.size() >= static_cast<size_t>(kMaxEntries); }

    // A position outside -1..count-1 is refused and leaves the current position as it was.
    bool setPosition(int16_t i);
    int16_t position() const { return position_; }
    // The entries are views into the list's one text: an append may move it, a clear reuses it.
    std::u16string_view currentText() const;

    // Entry i, or "" when i is outside the list.
    std::u16string_view at(int i) const;
    // A copy of every entry.
    std::vector<std::u16string> entries() const;

private:
    // All entries one after another, and where each ends: a chapter of thirty thousand lines
    // is one allocation, not thirty thousand.
    std::u16string text_;
    std::vector<size_t> ends_;
    // Where each entry starts, for entries kept as places: in source_ while it is borrowed,
    // else in text_.
    std::vector<size_t> starts_;
    const std::u16string* source_ = nullptr;
    size_t placedUnits_ = 0;
    int16_t position_ = -1;
};

} // namespace telvira
