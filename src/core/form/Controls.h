// SPDX-License-Identifier: GPL-3.0-or-later
// Screenless models of the main window's controls: properties plus the events they raise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/form/Observers.h"

namespace telvira {

// List-only drop-down list. Counts and indexes are 16-bit; -1 means no entry selected.
class ComboBox {
public:
    static constexpr int16_t kMaxEntries = 32767;

    // Empties the list and deselects without raising the selection event.
    void clear();
    // Appends at the end and raises nothing; refused once the list is full.
    [[nodiscard]] bool addItem(std::u16string text);
    int16_t count() const { return static_cast<int16_t>(items_.size()); }
    const std::u16string& item(int i) const;
    int16_t selectedIndex() const { return selected_; }
    // The selected entry's text, or "" when none is selected.
    const std::u16string& text() const { return item(selected_); }

    // From code: moving to another entry raises the selection event before returning.
    void setSelectedIndex(int16_t i);
    // A user's choice: raises the event even when the entry was selected already.
    void choose(int16_t i);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> onSelect;
    Observers<> changed;

private:
    std::vector<std::u16string> items_;
    int16_t selected_ = -1;
    bool enabled_ = true;
};

class TextBox {
public:
    const std::u16string& text() const { return text_; }
    void setText(std::u16string t);
    // Bumped on every change, so caches of derived text know when to refresh.
    uint64_t version() const { return version_; }
    Observers<> changed;

private:
    std::u16string text_;
    uint64_t version_ = 0;
};

class Label {
public:
    const std::u16string& caption() const { return caption_; }
    // A longer text for the tooltip, where the caption has no room for it; a new caption
    // without one clears it.
    const std::u16string& detail() const { return detail_; }
    void setCaption(std::u16string c, std::u16string detail = {});
    Observers<> changed;

private:
    std::u16string caption_;
    std::u16string detail_;
};

// The progress bar's fill: its width in twips, single precision.
class ProgressFill {
public:
    static constexpr float kEmpty = 15.0f;
    static constexpr float kFull = 1935.0f;

    float width() const { return width_; }
    void setWidth(float w);
    void reset() { setWidth(kEmpty); }
    void advance(int16_t step) { setWidth(static_cast<float>(step) + width_); }
    void fill() { setWidth(kFull); }
    Observers<> changed;

private:
    float width_ = kEmpty;
};

class PushButton {
public:
    explicit PushButton(std::u16string caption, bool enabled = true)
        : caption_(std::move(caption)), enabled_(enabled) {}

    const std::u16string& caption() const { return caption_; }
    void setCaption(std::u16string c);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    // The user's press; a disabled button raises nothing.
    void click();

    std::function<void()> onClick;
    Observers<> changed;

private:
    std::u16string caption_;
    bool enabled_;
    bool default_ = false;
};

class Visibility {
public:
    bool visible() const { return visible_; }
    void setVisible(bool on);
    Observers<> changed;

private:
    bool visible_ = false;
};

// A timer whose ticks the platform delivers; advance() is a deterministic clock for tests.
class Timer {
public:
    explicit Timer(int intervalMs) : interval_(intervalMs) {}

    bool enabled() const { return enabled_; }
    // Switching on starts a fresh count.
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void tick();
    void advance(int ms);

    std::function<void()> onTick;
    Observers<> changed;

private:
    int interval_;
    int elapsed_ = 0;
    bool enabled_ = false;
};

} // namespace telvira
