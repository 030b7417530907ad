// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden window that holds the sixteen line lists; never shown.
#pragma once

#include <array>

#include "core/text/LineList.h"

namespace telvira {

class LineLists {
public:
    LineList& chapterLines() { return lists_[0]; }
    LineList& searchLines() { return lists_[1]; }
    LineList& hits() { return lists_[2]; }
    // List n, 1 to 16; the others exist and nothing uses them.
    LineList& list(int n) { return lists_.at(static_cast<size_t>(n - 1)); }

    bool loaded() const { return loaded_; }
    void load() { loaded_ = true; }
    // Unloading drops the lists' contents, as closing the window would.
    void unload();

private:
    std::array<LineList, 16> lists_;
    bool loaded_ = false;
};

} // namespace telvira
