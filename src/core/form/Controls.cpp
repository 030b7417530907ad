// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/Controls.h"

#include <algorithm>

namespace telvira {
namespace {
// Holds the state changes behind the control models. A setter stores the new value first and
// notifies changed afterwards, so observers and handlers read the new state; setting an equal
// value is silent. User actions go through choose, click and tick, which call the handler
// directly.
const std::u16string kEmpty;
}

void ComboBox::clear() {
    items_.clear();
    selected_ = -1;
    changed.notify();
}

bool ComboBox::addItem(std::u16string text) {
    if (items_.size() >= static_cast<size_t>(kMaxEntries))
        return false;
    // The limit above keeps the size within int16_t, which count() casts to.
    items_.push_back(std::move(text));
    changed.notify();
    return true;
}

const std::u16string& ComboBox::item(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= items_.size())
        return kEmpty;
    return items_[static_cast<size_t>(i)];
}

void ComboBox::setSelectedIndex(int16_t i) {
    // -1 is let through, so code can deselect, and that raises the event too; choose refuses it.
    if (i < -1 || i >= count() || i == selected_)
        return;
    selected_ = i;
    changed.notify();
    if (onSelect)
        onSelect();
}

void ComboBox::choose(int16_t i) {
    if (i < 0 || i >= count())
        return;
    selected_ = i;
    changed.notify();
    if (onSelect)
        onSelect();
}

void ComboBox::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    changed.notify();
}

void TextBox::setText(std::u16string t) {
    if (t == text_)
        return;
    text_ = std::move(t);
    // Equal text leaves the version alone, so hit origins recorded against it stay valid.
    ++version_;
    changed.notify();
}

void Label::setCaption(std::u16string c, std::u16string detail) {
    if (c == caption_ && detail == detail_)
        return;
    caption_ = std::move(c);
    detail_ = std::move(detail);
    changed.notify();
}

void ProgressFill::setWidth(float w) {
    if (w == width_)
        return;
    width_ = w;
    changed.notify();
}

void PushButton::setCaption(std::u16string c) {
    if (c == caption_)
        return;
    caption_ = std::move(c);
    changed.notify();
}

void PushButton::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    changed.notify();
}

void PushButton::setDefault(bool on) {
    if (on == default_)
        return;
    default_ = on;
    changed.notify();
}

void PushButton::click() {
    if (enabled_ && onClick)
        onClick();
}

void Visibility::setVisible(bool on) {
    if (on == visible_)
        return;
    visible_ = on;
    changed.notify();
}

void Timer::setEnabled(bool on) {
    if (on)
        elapsed_ = 0;
    if (on == enabled_)
        return;
    enabled_ = on;
    changed.notify();
}

void Timer::tick() {
    if (enabled_ && onTick)
        onTick();
}

void Timer::advance(int ms) {
    // With an interval of 100 and 30 elapsed, advance(250) ticks after 70 and again after 100,
    // then keeps 80. A handler that switches the timer off ends the loop.
    while (enabled_ && ms > 0) {
        int step = std::min(ms, interval_ - elapsed_);
        elapsed_ += step;
        ms -= step;
        if (elapsed_ >= interval_) {
            elapsed_ = 0;
            tick();
        }
    }
}

} // namespace telvira
