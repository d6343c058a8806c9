// Prints the cores this process may use, as support::usableCores counts them:
// the affinity's, no more than the cgroup's CPU quota allows. scripts/jobs.sh
// compiles it with one compiler call before any build exists and takes its
// job count from it; nproc counts the affinity alone.
//
//     usable_cores [CGROUP_ROOT CGROUP_LIST]
//
// The two paths stand for /sys/fs/cgroup and /proc/self/cgroup (a test's
// fake cgroups).

#include "support/Parallel.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: %s [CGROUP_ROOT CGROUP_LIST]\n", argv[0]);
        return 2;
    }
    const int cores = argc == 3 ? support::countUsableCores(argv[1], argv[2]) : support::usableCores();
    std::printf("%d\n", cores);
    return 0;
}
