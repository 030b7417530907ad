// SPDX-License-Identifier: GPL-3.0-or-later
// Processor features by CPUID.
#include "core/text/Processor.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace telvira {

namespace detail {
constinit std::atomic<int> kernelTier{-1};
} // namespace detail

namespace {

// Two CPUID queries and the OS's register check: the compiler's own test first reads the whole
// processor model, which in a virtual machine costs the command line a noticeable part of its
// start.
Tier ask() {
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_SSSE3) == 0)
        return Tier::Sse2;
    // The wide registers count only when the system saves them on a task switch.
    const bool osSavesWide = (c & bit_OSXSAVE) != 0 && (c & bit_AVX) != 0;
    if (osSavesWide) {
        unsigned lo = 0, hi = 0;
        __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        if ((lo & 0x6) == 0x6 && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) != 0)
            return Tier::Avx2;
    }
    return Tier::Ssse3;
#elif defined(__SSE2__)
    return Tier::Sse2;
#else
    return Tier::Plain;
#endif
}

} // namespace

Tier processorTier() {
    static const Tier tier = ask();
    return tier;
}

int detail::detectKernelTier() {
    int expected = -1;
    const int found = static_cast<int>(processorTier());
    // A limit set meanwhile stays.
    kernelTier.compare_exchange_strong(expected, found, std::memory_order_relaxed);
    return kernelTier.load(std::memory_order_relaxed);
}

Tier limitKernelTier(Tier wanted) {
    const Tier before = kernelTier();
    detail::kernelTier.store(static_cast<int>(std::min(wanted, processorTier())),
                             std::memory_order_relaxed);
    return before;
}

} // namespace telvira
