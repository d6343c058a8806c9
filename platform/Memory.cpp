#include "platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Each thread's heap keeps its pad: more would cost the bands' peak
    // memory without a quicker redraw.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
#endif
}

} // namespace platform
