// Freed memory back to the system.
#include "core/text/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace telvira {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace telvira
