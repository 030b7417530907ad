// SPDX-License-Identifier: GPL-3.0-or-later
// A file's decoded text in a block of units that is not cleared when made: decoding writes
// every unit at once, and clearing the block first cost the search as much as the decoding.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

namespace telvira {

class TextBuffer {
public:
    TextBuffer() = default;
    // Room for capacity units, their values unset until written.
    explicit TextBuffer(size_t capacity)
        : units_(capacity ? std::make_unique_for_overwrite<char16_t[]>(capacity) : nullptr),
          size_(capacity) {}
    explicit TextBuffer(std::u16string_view text) : TextBuffer(text.size()) {
        text.copy(units_.get(), text.size());
    }
    TextBuffer(TextBuffer&& other) noexcept
        : units_(std::move(other.units_)), size_(std::exchange(other.size_, 0)) {}
    TextBuffer& operator=(TextBuffer&& other) noexcept {
        units_ = std::move(other.units_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    char16_t* data() { return units_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Keeps the first n units (n no more than the size).
    void shrinkTo(size_t n) { size_ = n < size_ ? n : size_; }
    std::u16string_view view() const { return {units_.get(), size_}; }

private:
    std::unique_ptr<char16_t[]> units_;
    size_t size_ = 0;
};

} // namespace telvira
