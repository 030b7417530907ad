// SPDX-License-Identifier: GPL-3.0-or-later
// The vector instructions the text kernels may use on this processor: detected once, and
// lowered on request so that the tests can run every narrower path on a wider machine.
#pragma once

#include <atomic>

namespace telvira {

// Each tier holds the ones before it. SSE2 is the x86-64 baseline; elsewhere there is only Plain.
enum class Tier { Plain, Sse2, Ssse3, Avx2 };

namespace detail {
// -1 until the first question; then the tier the kernels take.
extern std::atomic<int> kernelTier;
int detectKernelTier();
} // namespace detail

// The widest tier the kernels take: what the processor has, unless the tests asked for less.
// A plain load once known: the kernels ask at every call, on short lines too.
inline Tier kernelTier() {
    const int t = detail::kernelTier.load(std::memory_order_relaxed);
    return static_cast<Tier>(t >= 0 ? t : detail::detectKernelTier());
}

inline bool kernelsUse(Tier t) {
    return kernelTier() >= t;
}

// What the processor and the system allow, whatever was asked for.
Tier processorTier();

// For the tests: the kernels take at most `wanted` from now on (never more than the processor
// has); returns the tier they took until now.
Tier limitKernelTier(Tier wanted);

// The 32 marks of an AVX2 register of bytes (bit k for byte k) after a step that swapped the
// register's middle quarters, as packing two registers or the permute 0xD8 does: in the bytes'
// own order again.
inline unsigned middleQuartersBack(unsigned marks) {
    return (marks & 0xFF0000FFu) | (marks & 0x0000FF00u) << 8 | (marks & 0x00FF0000u) >> 8;
}

} // namespace telvira
