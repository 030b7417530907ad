// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden window of line lists.
#include "core/text/LineLists.h"

namespace telvira {

void LineLists::unload() {
    for (auto& l : lists_)
        l.release();
    loaded_ = false;
}

} // namespace telvira
