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

    void clear();
    // Refuses the text once the list holds kMaxEntries; the caller reports it and stops filling.
    [[nodiscard]] bool append(std::u16string text);
    // The same, copying the text into the room an entry cleared earlier had, so that filling
    // the list again and again does not allocate a string per line.
    [[nodiscard]] bool appendCopy(std::u16string_view text);
    // Empties the list and gives back the room its entries had.
    void release();
    int16_t count() const { return static_cast<int16_t>(entries_.size()); }
    // Units of text held in all entries together.
    size_t units() const { return units_; }
    bool full() const { return entries_.size() >= static_cast<size_t>(kMaxEntries); }

    // A position outside -1..count-1 is refused and leaves the current position as it was.
    bool setPosition(int16_t i);
    int16_t position() const { return position_; }
    const std::u16string& currentText() const;

    // Entry i, or "" when i is outside the list.
    const std::u16string& at(int i) const;
    const std::vector<std::u16string>& entries() const { return entries_; }

private:
    std::vector<std::u16string> entries_;
    std::vector<std::u16string> spare_; // cleared entries, kept for their room
    size_t units_ = 0; // text held, so that clearing a large list can give its memory back
    int16_t position_ = -1;
};

} // namespace telvira
