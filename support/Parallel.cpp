#include "support/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <exception>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace support {

namespace {

namespace fs = std::filesystem;

// Set by PartThreadsForTest: the parts partThreads answers, 0 for none.
std::atomic<int> forcedParts{0};
std::mutex seenMutex;
int mostSeen = 0;   // by seenMutex

std::optional<std::string> readSmallFile(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

// The whole of text as one number, blanks around it allowed.
std::optional<std::int64_t> numberIn(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// ceil(quota / period); 0 for no quota (a negative one is none, in v1).
int coresOfQuota(std::int64_t quota, std::int64_t period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    const std::int64_t cores = quota / period + (quota % period != 0 ? 1 : 0);
    return static_cast<int>(std::min<std::int64_t>(cores, std::numeric_limits<int>::max()));
}

// cgroup v2: "max 100000" (no quota) or "200000 100000".
int coresOfCpuMax(const fs::path& dir)
{
    const std::optional<std::string> text = readSmallFile(dir / "cpu.max");
    if (!text)
        return 0;
    std::istringstream fields(*text);
    std::string quota, period, more;
    if (!(fields >> quota >> period) || (fields >> more) || quota == "max")
        return 0;
    const std::optional<std::int64_t> q = numberIn(quota), p = numberIn(period);
    return q && p ? coresOfQuota(*q, *p) : 0;
}

// cgroup v1: cpu.cfs_quota_us (-1 for no quota) over cpu.cfs_period_us.
int coresOfCfs(const fs::path& dir)
{
    const std::optional<std::string> quota = readSmallFile(dir / "cpu.cfs_quota_us");
    const std::optional<std::string> period = readSmallFile(dir / "cpu.cfs_period_us");
    if (!quota || !period)
        return 0;
    const std::optional<std::int64_t> q = numberIn(*quota), p = numberIn(*period);
    return q && p ? coresOfQuota(*q, *p) : 0;
}

} // namespace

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

// Each line of the list is "hierarchy:controllers:path": "0::path" for v2,
// whose files are under the root itself; a v1 line naming the cpu controller
// has its files under the root's directory of that controller. A quota may be
// set on any cgroup above the process's, and a container may show a path that
// its own mount lacks: every directory from the path up to the mount counts.
int quotaCores(const fs::path& cgroupRoot, const fs::path& cgroupList)
{
    const std::optional<std::string> list = readSmallFile(cgroupList);
    if (!list)
        return 0;
    int least = 0;
    const auto take = [&least](int cores) {
        if (cores > 0 && (least == 0 || cores < least))
            least = cores;
    };
    const auto walk = [&take](const fs::path& mount, fs::path below, int (*coresOf)(const fs::path&)) {
        for (;;) {
            take(coresOf(mount / below));
            if (below.empty())
                return;
            below = below.parent_path();
        }
    };
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        // Absolute: made normal, no ".." is left to climb above the mount.
        const fs::path below = fs::path(line.substr(second + 1)).lexically_normal().relative_path();
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            walk(cgroupRoot, below, coresOfCpuMax);
            continue;
        }
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');) {
            if (name == "cpu") {
                walk(cgroupRoot / controllers, below, coresOfCfs);
                if (controllers != "cpu")
                    walk(cgroupRoot / "cpu", below, coresOfCfs);
                break;
            }
        }
    }
    return least;
}

int countUsableCores(const fs::path& cgroupRoot, const fs::path& cgroupList)
{
    const int affinity = countUsableCores();
    const int quota = quotaCores(cgroupRoot, cgroupList);
    return quota > 0 ? std::min(affinity, quota) : affinity;
}

int usableCores()
{
    static const int cores = countUsableCores("/sys/fs/cgroup", "/proc/self/cgroup");
    return cores;
}

int partThreads()
{
    if (const int forced = forcedParts.load(std::memory_order_relaxed); forced > 0)
        return forced;
    return std::clamp(usableCores(), 1, 4);
}

void runInParts(int parts, const std::function<void(int)>& part)
{
    if (parts <= 0)
        return;
    // Under a PartThreadsForTest, where each part ran.
    const bool watched = forcedParts.load(std::memory_order_relaxed) > 0;
    std::vector<std::thread::id> ranOn(watched ? static_cast<std::size_t>(parts) : 0);
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    const auto run = [&](int k) {
        if (watched)
            ranOn[static_cast<std::size_t>(k)] = std::this_thread::get_id();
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
    if (watched) {
        // Threads not yet joined have ids of their own.
        std::sort(ranOn.begin(), ranOn.end());
        const auto threads = static_cast<int>(std::unique(ranOn.begin(), ranOn.end()) - ranOn.begin());
        const std::lock_guard<std::mutex> lock(seenMutex);
        mostSeen = std::max(mostSeen, threads);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

PartThreadsForTest::PartThreadsForTest(int parts)
    : m_before(forcedParts.exchange(std::max(parts, 1)))
{
    const std::lock_guard<std::mutex> lock(seenMutex);
    mostSeen = 0;
}

PartThreadsForTest::~PartThreadsForTest()
{
    forcedParts.store(m_before);
}

int PartThreadsForTest::mostThreadsInOneRun() const
{
    const std::lock_guard<std::mutex> lock(seenMutex);
    return mostSeen;
}

} // namespace support
