// SPDX-License-Identifier: GPL-3.0-or-later
// Where a reader puts the lines it reads: views into the file's text, or a line list that a
// window keeps (its hidden list shows the chapter being read).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/text/LineList.h"
#include "core/text/TextBuffer.h"

namespace telvira {

class LineStore {
public:
    // As many lines as a line list holds.
    static constexpr size_t kMaxLines = static_cast<size_t>(LineList::kMaxEntries);

    virtual ~LineStore() = default;
    virtual void clear() = 0;
    // Room for this many more units of text.
    virtual void reserve(size_t units) { (void)units; }
    // false once the store is full; the line is then not taken.
    [[nodiscard]] virtual bool append(std::u16string_view line) = 0;
    virtual size_t count() const = 0;
    virtual std::u16string_view at(size_t j) const = 0;
    // Line j, taken as a line list's current entry is.
    virtual std::u16string_view visit(size_t j) { return at(j); }
    // The decoded file text the appended lines viewed: a store of views keeps it, one of
    // copies lets it go.
    virtual void keep(TextBuffer text) { (void)text; }
};

// Views into the file's text, which the store keeps.
class ViewStore final : public LineStore {
public:
    void clear() override {
        views_.clear();
        text_ = TextBuffer();
    }
    bool append(std::u16string_view line) override {
        if (views_.size() >= kMaxLines)
            return false;
        views_.push_back(line);
        return true;
    }
    size_t count() const override { return views_.size(); }
    std::u16string_view at(size_t j) const override { return views_[j]; }
    void keep(TextBuffer text) override { text_ = std::move(text); }
    // Gives the room back, not just the lines.
    void release() {
        clear();
        views_ = std::vector<std::u16string_view>();
    }

private:
    std::vector<std::u16string_view> views_;
    TextBuffer text_;
};

// Copies into a line list, whose cursor follows the lines visited.
class ListStore final : public LineStore {
public:
    explicit ListStore(LineList& list) : list_(list) {}
    void clear() override { list_.clear(); }
    void reserve(size_t units) override { list_.reserve(units); }
    bool append(std::u16string_view line) override { return list_.append(line); }
    size_t count() const override { return static_cast<size_t>(list_.count()); }
    std::u16string_view at(size_t j) const override { return list_.at(static_cast<int>(j)); }
    std::u16string_view visit(size_t j) override {
        list_.setPosition(static_cast<int16_t>(j));
        return list_.currentText();
    }

private:
    LineList& list_;
};

} // namespace telvira
