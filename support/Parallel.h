#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace support {

// The cores this process may run on: those of its CPU affinity, as nproc
// counts them, and no more than a CFS quota of its cgroup lets it use. A
// taskset, a container or a CI runner may give it fewer than the machine
// has, and threads beyond them only wait for each other.
// Counted once, at the first call.
int usableCores();

// The cores of the calling thread's affinity, counted now.
int countUsableCores();

// The CPUs a CFS quota lets this process use, ceil(quota / period), read
// from the cgroup file systems mounted at cgroupRoot for the cgroups listed
// in cgroupList (as /proc/self/cgroup lists them): the least of those found
// in the process's cgroups and their parents, under cgroup v2 (cpu.max) or
// v1 (cpu.cfs_quota_us and cpu.cfs_period_us). 0 when none limits it or none
// can be read.
int quotaCores(const std::filesystem::path& cgroupRoot, const std::filesystem::path& cgroupList);

// The affinity's cores, no more than the quota under cgroupRoot lets it use.
int countUsableCores(const std::filesystem::path& cgroupRoot, const std::filesystem::path& cgroupList);

// How many threads a job split into parts may use: the usable cores, at
// most four (past that the parts' joining and memory traffic eat the gain).
int partThreads();

// Runs part(0) .. part(parts - 1) side by side: part 0 on this thread, the
// others on threads of their own, or on this thread when none can be had.
// Returns once all have ended; the first exception a part threw (by part
// number) is thrown again then.
void runInParts(int parts, const std::function<void(int)>& part);

// Where part i of count of n things begins, counted from 0, and part i - 1
// ends: part i is [partBound(n, i, count), partBound(n, i + 1, count)). The
// parts differ in size by one at most.
constexpr std::int64_t partBound(std::int64_t n, int i, int count)
{
    return n * i / count;
}

// For tests: while one lives, partThreads() answers parts, whatever the
// cores, so that a threaded path runs on several threads on a runner of one
// core too; and it counts the threads the parts of each runInParts ran on.
class PartThreadsForTest {
public:
    explicit PartThreadsForTest(int parts);
    ~PartThreadsForTest();
    PartThreadsForTest(const PartThreadsForTest&) = delete;
    PartThreadsForTest& operator=(const PartThreadsForTest&) = delete;

    // The most threads the parts of one runInParts ran on since the latest
    // PartThreadsForTest began.
    int mostThreadsInOneRun() const;

private:
    int m_before;
};

} // namespace support
