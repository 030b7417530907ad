// SPDX-License-Identifier: GPL-3.0-or-later
// Freed memory back to the system.
#include "core/text/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace telvira {

#if defined(__GLIBC__)
namespace {
// Outside a search, a block of a megabyte or more (a large file's text, a long line) gets memory
// of its own from the system, handed back the moment it is freed. By default the allocator
// raises that limit after the first such block is freed, serves the next ones from its heap and
// keeps that memory after they are freed.
constexpr int kOwnMemoryFrom = 1 << 20;
// While freed memory is kept, each file's blocks come from the heap, so the next file reuses
// pages already there rather than faulting in a fresh mapping. The allocator takes no higher
// limit than this; a text of a 16 MiB file just reaches it.
constexpr int kOwnMemoryWhileKeptFrom = 32 << 20;
// A window that keeps freed memory only for texts of files up to 8 MiB: the texts of a larger
// file, which it may hold three or four times over, go back the moment they are freed.
constexpr int kOwnMemoryWhileSomeKeptFrom = 16 << 20;
[[maybe_unused]] const int kOwnMemoryForLargeBlocks = mallopt(M_MMAP_THRESHOLD, kOwnMemoryFrom);
} // namespace
#endif

namespace {
bool freedMemoryKept = false;
} // namespace

void returnFreedMemory() {
    // While memory is kept (a search), what a large chapter's lists free is taken again by the
    // next chapter; trimming after each one would hand it back only to fault it in again.
    if (freedMemoryKept)
        return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {

void setFreedMemoryKept(bool kept, bool largeBlocksToo = true) {
    freedMemoryKept = kept;
#if defined(__GLIBC__)
    // The allocator's own default is 128 KiB; a window keeps no more than that.
    mallopt(M_TRIM_THRESHOLD, kept && largeBlocksToo ? 64 << 20 : 128 << 10);
    mallopt(M_MMAP_THRESHOLD, !kept            ? kOwnMemoryFrom
                              : largeBlocksToo ? kOwnMemoryWhileKeptFrom
                                               : kOwnMemoryWhileSomeKeptFrom);
#endif
}
} // namespace

void keepFreedMemoryBetweenFiles() {
    setFreedMemoryKept(true);
}

FreedMemoryKept::FreedMemoryKept(bool largeBlocksToo) : wasKept_(freedMemoryKept) {
    if (!wasKept_)
        setFreedMemoryKept(true, largeBlocksToo);
}

FreedMemoryKept::~FreedMemoryKept() {
    if (wasKept_)
        return;
    setFreedMemoryKept(false);
    returnFreedMemory();
}

} // namespace telvira
