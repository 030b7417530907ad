// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted platform.
#include "ScriptedPlatform.h"

namespace telvira::test {

void ScriptedPlatform::yield() {
    ++yields;
    auto it = script_.find(yields);
    if (it != script_.end()) {
        // Moved out and erased before running, so an action may call at() or yield again without
        // disturbing the list being walked.
        auto actions = std::move(it->second);
        script_.erase(it);
        for (auto& a : actions)
            a();
    }
    if (onYield)
        onYield(yields);
}

} // namespace telvira::test
