// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/HitOrigins.h"

#include <algorithm>

namespace telvira {

void HitOrigins::add(const HitOrigin& origin, uint64_t paneVersion) {
    list_.push_back(origin);
    paneVersion_ = paneVersion;
}

std::optional<HitOrigin> HitOrigins::at(size_t panePosition, uint64_t paneVersion) const {
    if (list_.empty() || paneVersion != paneVersion_)
        return std::nullopt;
    // Hits lie in the pane in the order found, so their starts are ascending.
    auto it = std::upper_bound(list_.begin(), list_.end(), panePosition,
                               [](size_t pos, const HitOrigin& o) { return pos < o.paneStart; });
    if (it == list_.begin())
        return std::nullopt;
    --it;
    if (panePosition > it->paneStart + it->length)
        return std::nullopt;
    return *it;
}

} // namespace telvira
