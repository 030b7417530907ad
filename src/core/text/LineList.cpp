// Line list operations.
#include "core/text/LineList.h"

namespace telvira {
namespace {
const std::u16string kEmpty;
}

void LineList::clear() {
    entries_.clear();
    position_ = -1;
}

bool LineList::append(std::u16string text) {
    if (full())
        return false;
    entries_.push_back(std::move(text));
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
