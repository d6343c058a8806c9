#pragma once

#include <functional>

namespace support {

// The cores this process may run on: those of its CPU affinity, as nproc
// counts them. A taskset, a container or a CI runner may give it fewer than
// the machine has, and threads beyond them only wait for each other.
// Counted once, at the first call.
int usableCores();

// The same, counted now: the cores the calling thread may run on.
int countUsableCores();

// How many threads a job split into parts may use: the usable cores, at
// most four (past that the parts' joining and memory traffic eat the gain).
int partThreads();

// Runs part(0) .. part(parts - 1) side by side: part 0 on this thread, the
// others on threads of their own, or on this thread when none can be had.
// Returns once all have ended; the first exception a part threw (by part
// number) is thrown again then.
void runInParts(int parts, const std::function<void(int)>& part);

} // namespace support
