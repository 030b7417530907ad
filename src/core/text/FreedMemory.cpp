// Freed memory back to the system.
#include "core/text/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace telvira {

#if defined(__GLIBC__)
namespace {
// A block of a megabyte or more (a large file's text, a long line) gets memory of its own from
// the system, handed back the moment it is freed. By default the allocator raises that limit
// after the first such block is freed, serves the next ones from its heap and keeps that
// memory after they are freed.
[[maybe_unused]] const int kOwnMemoryForLargeBlocks = mallopt(M_MMAP_THRESHOLD, 1 << 20);
} // namespace
#endif

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {
bool freedMemoryKept = false;

void setFreedMemoryKept(bool kept) {
    freedMemoryKept = kept;
#if defined(__GLIBC__)
    // The allocator's own default is 128 KiB.
    mallopt(M_TRIM_THRESHOLD, kept ? 64 << 20 : 128 << 10);
#endif
}
} // namespace

void keepFreedMemoryBetweenFiles() {
    setFreedMemoryKept(true);
}

FreedMemoryKept::FreedMemoryKept() : wasKept_(freedMemoryKept) {
    setFreedMemoryKept(true);
}

FreedMemoryKept::~FreedMemoryKept() {
    if (wasKept_)
        return;
    setFreedMemoryKept(false);
    returnFreedMemory();
}

} // namespace telvira
