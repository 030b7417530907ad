// Processor features by CPUID.
#include "core/text/Processor.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace telvira {
namespace {

struct Features {
    bool ssse3 = false;
    bool avx2 = false;
};

// Two CPUID queries and the OS's register check: the compiler's own test first reads the whole
// processor model, which in a virtual machine costs the command line a noticeable part of its
// start.
Features ask() {
    Features f;
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return f;
    f.ssse3 = (c & bit_SSSE3) != 0;
    // The wide registers count only when the system saves them on a task switch.
    const bool osSavesWide = (c & bit_OSXSAVE) != 0 && (c & bit_AVX) != 0;
    if (osSavesWide) {
        unsigned lo = 0, hi = 0;
        __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        if ((lo & 0x6) == 0x6 && __get_cpuid_count(7, 0, &a, &b, &c, &d))
            f.avx2 = (b & bit_AVX2) != 0;
    }
#endif
    return f;
}

} // namespace

bool processorHas(Extension e) {
    // Asked on first use: other files keep the answer in their own constants at start.
    static const Features features = ask();
    return e == Extension::Ssse3 ? features.ssse3 : features.avx2;
}

} // namespace telvira
