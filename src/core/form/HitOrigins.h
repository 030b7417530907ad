// SPDX-License-Identifier: GPL-3.0-or-later
// Where each hit of the last search came from, kept beside the hit list as the search adds the
// hits, so the pane can lead from a hit back to its chapter and verse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace telvira {

struct HitOrigin {
    size_t paneStart = 0; // where the hit's text starts in the pane
    size_t length = 0;
    size_t lineOffset = 0; // where the matched line starts in the hit's text, after its title
    int16_t chapter = -1;  // chapterSelector entry of its chapter; -1 when the index lists none
    int16_t verse = 0;     // verseSelector entry of its verse; 0 ("Tamamı") for a preface line
};

class HitOrigins {
public:
    void clear() { list_.clear(); }
    // paneVersion: the pane's version once the hit has been appended to it.
    void add(const HitOrigin& origin, uint64_t paneVersion);
    // The hit whose text holds the pane position (its end included), as long as the pane still
    // shows what the search appended; nothing once the pane's text has changed since.
    std::optional<HitOrigin> at(size_t panePosition, uint64_t paneVersion) const;
    size_t count() const { return list_.size(); }
    // All hits in pane order, while the pane still shows what the search appended; else none.
    const std::vector<HitOrigin>& current(uint64_t paneVersion) const {
        static const std::vector<HitOrigin> none;
        return paneVersion == paneVersion_ ? list_ : none;
    }

private:
    std::vector<HitOrigin> list_;
    uint64_t paneVersion_ = 0;
};

} // namespace telvira
