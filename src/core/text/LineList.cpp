// SPDX-License-Identifier: GPL-3.0-or-later
// Line list operations.
#include "core/text/LineList.h"

#include <algorithm>

#include "core/text/FreedMemory.h"

namespace telvira {

void LineList::clear() {
    starts_.clear();
    source_ = nullptr;
    placedUnits_ = 0;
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

void LineList::release() {
    // Swapped, not assigned: a move from an empty string keeps the old one's memory.
    std::u16string().swap(text_);
    ends_ = std::vector<size_t>();
    starts_ = std::vector<size_t>();
    source_ = nullptr;
    placedUnits_ = 0;
    position_ = -1;
}

bool LineList::append(std::u16string_view text) {
    if (full())
        return false;
    if (!starts_.empty()) {
        // Among places: the source becomes the list's own first.
        if (source_) {
            text_ = *source_;
            source_ = nullptr;
        }
        starts_.push_back(text_.size());
        placedUnits_ += text.size();
    }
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

bool LineList::appendPlace(const std::u16string& source, size_t start, size_t length) {
    if (full())
        return false;
    if (starts_.empty() && !ends_.empty()) {
        // Copies before it: they stay copies, the place becomes one.
        for (size_t i = 0; i < ends_.size(); ++i)
            starts_.push_back(i == 0 ? 0 : ends_[i - 1]);
        placedUnits_ = text_.size();
    }
    if (!source_ && !text_.empty()) {
        starts_.push_back(text_.size());
        text_.append(std::u16string_view(source).substr(std::min(start, source.size()), length));
        ends_.push_back(text_.size());
    } else {
        source_ = &source;
        starts_.push_back(start);
        ends_.push_back(start + length);
    }
    placedUnits_ += length;
    return true;
}

void LineList::adopt(std::u16string& source) {
    if (source_ != &source)
        return;
    text_ = std::move(source);
    source_ = nullptr;
}

std::u16string_view LineList::at(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= ends_.size())
        return {};
    const auto k = static_cast<size_t>(i);
    const size_t start = !starts_.empty() ? starts_[k] : k == 0 ? 0 : ends_[k - 1];
    const std::u16string_view from = source_ ? std::u16string_view(*source_) : text_;
    // A place reads empty until its source holds it.
    if (ends_[k] > from.size())
        return {};
    return from.substr(start, ends_[k] - start);
}

std::vector<std::u16string> LineList::entries() const {
    std::vector<std::u16string> out;
    out.reserve(ends_.size());
    for (int i = 0; i < count(); ++i)
        out.emplace_back(at(i));
    return out;
}

} // namespace telvira
