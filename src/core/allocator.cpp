#include "core/allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quennath {

void ShapeTheAllocator() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  // Setting the first stops this one from adapting by itself.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_ARENA_MAX, 1);
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace quennath
