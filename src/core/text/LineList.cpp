// SPDX-License-Identifier: GPL-3.0-or-later
// Line list operations.
#include "core/text/LineList.h"

#include "core/text/FreedMemory.h"

namespace telvira {

void LineList::clear() {
    if (text_.capacity() >= kLargeTextUnits) {
        // The room of a large list would hold its memory for as long as the program runs.
        release();
        returnFreedMemory();
        return;
    }
    text_.clear();
    ends_.clear();
    position_ = -1;
}

void LineList::reserve(size_t moreUnits) {
    text_.reserve(text_.size() + moreUnits);
    preferLargePages(text_.data(), text_.capacity() * sizeof(char16_t));
}

void LineList::release() {
    text_ = std::u16string();
    ends_ = std::vector<size_t>();
    position_ = -1;
}

bool LineList::append(std::u16string_view text) {
    if (full())
        return false;
    text_.append(text);
    ends_.push_back(text_.size());
    return true;
}

bool LineList::setPosition(int16_t i) {
    if (i < -1 || i >= count())
        return false;
    position_ = i;
    return true;
}

std::u16string_view LineList::currentText() const {
    return at(position_);
}

std::u16string_view LineList::at(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= ends_.size())
        return {};
    const size_t start = i == 0 ? 0 : ends_[static_cast<size_t>(i) - 1];
    return std::u16string_view(text_).substr(start, ends_[static_cast<size_t>(i)] - start);
}

std::vector<std::u16string> LineList::entries() const {
    std::vector<std::u16string> out;
    out.reserve(ends_.size());
    for (int i = 0; i < count(); ++i)
        out.emplace_back(at(i));
    return out;
}

} // namespace telvira
