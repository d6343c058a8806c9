#include "support/Parallel.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace support {

int countUsableCores()
{
#if defined(__linux__)
    // A set smaller than the machine's CPUs is refused (EINVAL): then a
    // larger one.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
        const bool read = sched_getaffinity(0, bytes, set) == 0;
        const int count = read ? CPU_COUNT_S(bytes, set) : 0;
        const int error = errno;
        CPU_FREE(set);
        if (read)
            return std::max(count, 1);
        if (error != EINVAL)
            break;
    }
#endif
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

int usableCores()
{
    static const int cores = countUsableCores();
    return cores;
}

int partThreads()
{
    return std::clamp(usableCores(), 1, 4);
}

void runInParts(int parts, const std::function<void(int)>& part)
{
    if (parts <= 0)
        return;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    const auto run = [&](int k) {
        try {
            part(k);
        } catch (...) {
            failures[static_cast<std::size_t>(k)] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    others.reserve(static_cast<std::size_t>(parts) - 1);
    for (int k = 1; k < parts; ++k) {
        try {
            others.emplace_back(run, k);
        } catch (const std::system_error&) {
            run(k);
        }
    }
    run(0);
    for (std::thread& t : others)
        t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace support
