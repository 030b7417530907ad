// The hidden window of line lists.
#include "store/Ram.h"

namespace telvira {

void Ram::unload() {
    for (auto& l : lists_)
        l.clear();
    loaded_ = false;
}

} // namespace telvira
