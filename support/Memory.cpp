/*
 * On glibc, keeps freed blocks under 32 MB inside the process; does nothing elsewhere.
 */
#include "support/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace support {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int Kept = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, Kept);
    mallopt(M_TOP_PAD, Kept);
#endif
}

} // namespace support
