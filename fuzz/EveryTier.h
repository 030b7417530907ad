// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's checks at every tier of the text kernels the processor has, plain first,
// so the narrower vector paths meet the same inputs as the widest.
#pragma once

#include "core/text/Processor.h"

template <class Check> void atEveryKernelTier(Check check) {
    const telvira::Tier widest = telvira::processorTier();
    for (int t = 0; t <= static_cast<int>(widest); ++t) {
        telvira::limitKernelTier(static_cast<telvira::Tier>(t));
        check();
    }
}
