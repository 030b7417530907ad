// SPDX-License-Identifier: GPL-3.0-or-later
// Line list operations.
#include "core/text/LineList.h"

#include "core/text/FreedMemory.h"

namespace telvira {
namespace {
const std::u16string kEmpty;
}

void LineList::clear() {
    if (units_ >= kLargeTextUnits) {
        // The rooms of a large list would hold its memory for as long as the program runs.
        release();
        returnFreedMemory();
        return;
    }
    for (auto& e : entries_)
        spare_.push_back(std::move(e));
    entries_.clear();
    units_ = 0;
    position_ = -1;
}

void LineList::release() {
    entries_ = {};
    spare_ = {};
    units_ = 0;
    position_ = -1;
}

bool LineList::append(std::u16string text) {
    if (full())
        return false;
    if (!spare_.empty())
        spare_.pop_back(); // an entry that brings its own room: one kept room fewer
    units_ += text.size();
    entries_.push_back(std::move(text));
    return true;
}

bool LineList::appendCopy(std::u16string_view text) {
    if (full())
        return false;
    std::u16string entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry.assign(text);
    units_ += text.size();
    entries_.push_back(std::move(entry));
    return true;
}

bool LineList::setPosition(int16_t i) {
    if (i < -1 || i >= count())
        return false;
    position_ = i;
    return true;
}

const std::u16string& LineList::currentText() const {
    return at(position_);
}

const std::u16string& LineList::at(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= entries_.size())
        return kEmpty;
    return entries_[static_cast<size_t>(i)];
}

} // namespace telvira
