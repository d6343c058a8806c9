#pragma once

namespace support {

// How the program's allocator keeps memory: what is freed stays with the
// process for the next use instead of going back to the system at once.
// A redraw of the chart at capacity works in tens of megabytes that it
// frees at its end; handed back, each redraw faulted them in again page by
// page (some 14,000 faults a redraw). Blocks of 32 MB and more are still
// mapped apart and handed back whole.
// The price is peak memory: 395-470 MB after a few redraws at capacity,
// against 365-400 MB without. And the fixed mapping threshold turns off
// glibc's own, which would otherwise rise to the largest block freed.
// The test programs set it too, so that they run on the program's heap.
void keepFreedMemory();

} // namespace support
