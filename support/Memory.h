#pragma once

namespace support {

// How the program's allocator keeps memory: what is freed stays with the
// process for the next use instead of going back to the system at once.
// A redraw of the chart at capacity works in tens of megabytes that it
// frees at its end; handed back, each redraw faulted them in again page by
// page (some 14,000 faults a redraw). Blocks of 32 MB and more are still
// mapped apart and handed back whole.
void keepFreedMemory();

} // namespace support
