#include "support/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every part runs once whatever another part throws, and the first part's
// failure (by number) comes back to the caller once all have ended.
TEST(RunInParts, RunsEveryPartAndRethrowsTheFirstFailure)
{
    std::vector<std::atomic<int>> runs(4);
    support::runInParts(4, [&](int k) { ++runs[static_cast<std::size_t>(k)]; });
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);

    std::vector<std::atomic<int>> again(4);
    try {
        support::runInParts(4, [&](int k) {
            ++again[static_cast<std::size_t>(k)];
            if (k >= 2)
                throw std::runtime_error("part " + std::to_string(k));
        });
        ADD_FAILURE() << "no failure came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 2");
    }
    for (const auto& r : again)
        EXPECT_EQ(r.load(), 1);
    support::runInParts(0, [](int) { ADD_FAILURE() << "no part to run"; });
}

// A test may have partThreads answer a count of its own on any machine, one
// core or many, and see that the parts of a run went each to a thread of its
// own. Nested, the inner count holds while it lives, then the outer one.
TEST(RunInParts, ATestsPartCountHoldsOnAnyMachine)
{
    const int own = support::partThreads();
    {
        const support::PartThreadsForTest four(4);
        EXPECT_EQ(support::partThreads(), 4);
        EXPECT_EQ(four.mostThreadsInOneRun(), 0);
        std::vector<std::thread::id> ranOn(4);
        support::runInParts(support::partThreads(),
                            [&](int k) { ranOn[static_cast<std::size_t>(k)] = std::this_thread::get_id(); });
        EXPECT_EQ(four.mostThreadsInOneRun(), 4);
        std::sort(ranOn.begin(), ranOn.end());
        EXPECT_EQ(std::unique(ranOn.begin(), ranOn.end()), ranOn.end());
        support::runInParts(2, [](int) {});
        EXPECT_EQ(four.mostThreadsInOneRun(), 4);
        {
            const support::PartThreadsForTest one(1);
            EXPECT_EQ(support::partThreads(), 1);
            support::runInParts(support::partThreads(), [](int) {});
            EXPECT_EQ(one.mostThreadsInOneRun(), 1);
        }
        EXPECT_EQ(support::partThreads(), 4);
    }
    EXPECT_EQ(support::partThreads(), own);
}

// The cores counted are those the thread may run on, not the machine's: on
// one CPU of its own, one.
TEST(UsableCores, FollowTheThreadsAffinity)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(support::countUsableCores(), CPU_COUNT(&all));

    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int onOne = support::countUsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(onOne, 1);

    EXPECT_GE(support::usableCores(), 1);
    EXPECT_LE(support::usableCores(), static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)));
    EXPECT_EQ(support::partThreads(), std::min(support::usableCores(), 4));
}

// Fake cgroup file systems: a root of mounts and the process's cgroup list,
// in a directory of their own, removed after.
class FakeCgroups {
public:
    FakeCgroups()
        : m_dir(fs::temp_directory_path() / ("lv-cgroups-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "root");
    }
    ~FakeCgroups()
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    FakeCgroups(const FakeCgroups&) = delete;
    FakeCgroups& operator=(const FakeCgroups&) = delete;

    // A file under the root; a text of "<dir>" makes a directory there instead,
    // which opens but reads as nothing.
    void put(const std::string& path, const std::string& text) const
    {
        const fs::path file = root() / path;
        fs::create_directories(file.parent_path());
        if (text == "<dir>")
            fs::create_directories(file);
        else
            std::ofstream(file) << text;
    }
    void list(const std::string& text) const { std::ofstream(listFile()) << text; }
    fs::path root() const { return m_dir / "root"; }
    fs::path listFile() const { return m_dir / "cgroup"; }

private:
    fs::path m_dir;
};

// A CFS quota counts ceil(quota / period) CPUs, the least over the process's
// cgroup and those above it; v2's cpu.max or v1's pair of files; no quota,
// a file missing, unreadable or not understood limits nothing (0).
TEST(UsableCores, CountedWithinTheCgroupsQuota)
{
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case { const char* name; const char* list; Files files; int cores; };
    const std::string v1 = "cpu,cpuacct/job/";
    const Case cases[] = {
        {"V2Quota", "0::/job\n", {{"job/cpu.max", "200000 100000\n"}}, 2},
        {"V2PartOfACoreRoundsUp", "0::/job\n", {{"job/cpu.max", "250001 100000\n"}}, 3},
        {"V2LessThanACore", "0::/job\n", {{"job/cpu.max", "20000 100000\n"}}, 1},
        {"V2Max", "0::/job\n", {{"job/cpu.max", "max 100000\n"}}, 0},
        {"V2LeastOfTheParents", "0::/a/b\n",
         {{"a/b/cpu.max", "max 100000"}, {"a/cpu.max", "300000 100000"}, {"cpu.max", "600000 100000"}}, 3},
        {"V2PathNotMountedRootCounts", "0::/host/slice/job\n", {{"cpu.max", "100000 100000\n"}}, 1},
        {"V2AtTheRoot", "0::/\n", {{"cpu.max", "400000 50000\n"}}, 8},
        {"V1Quota", "4:cpu,cpuacct:/job\n",
         {{v1 + "cpu.cfs_quota_us", "150000\n"}, {v1 + "cpu.cfs_period_us", "100000\n"}}, 2},
        {"V1NoQuota", "4:cpu,cpuacct:/job\n",
         {{v1 + "cpu.cfs_quota_us", "-1\n"}, {v1 + "cpu.cfs_period_us", "100000\n"}}, 0},
        {"V1MountedByItsFirstName", "4:cpuacct,cpu:/\n",
         {{"cpu/cpu.cfs_quota_us", "300000\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}}, 3},
        {"V1PeriodMissing", "4:cpu,cpuacct:/job\n", {{v1 + "cpu.cfs_quota_us", "150000\n"}}, 0},
        {"V1OtherControllerIgnored", "3:cpuacct:/\n",
         {{"cpuacct/cpu.cfs_quota_us", "100000\n"}, {"cpuacct/cpu.cfs_period_us", "100000\n"}}, 0},
        {"HybridV1QuotaCounts", "1:cpu:/\n0::/\n",
         {{"cpu/cpu.cfs_quota_us", "200000\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}}, 2},
        {"FilesMissing", "0::/job\n1:cpu:/job\n", {}, 0},
        {"ListMissing", nullptr, {{"cpu.max", "100000 100000\n"}}, 0},
        {"ListUnreadable", "<dir>", {{"cpu.max", "100000 100000\n"}}, 0},
        {"ListMalformed", "0:/job\n", {{"job/cpu.max", "100000 100000\n"}}, 0},
        {"V2Unreadable", "0::/job\n", {{"job/cpu.max", "<dir>"}}, 0},
        {"V1Unreadable", "4:cpu,cpuacct:/job\n",
         {{v1 + "cpu.cfs_quota_us", "<dir>"}, {v1 + "cpu.cfs_period_us", "100000\n"}}, 0},
        {"V2Empty", "0::/job\n", {{"job/cpu.max", ""}}, 0},
        {"V2OneField", "0::/job\n", {{"job/cpu.max", "100000\n"}}, 0},
        {"V2ThreeFields", "0::/job\n", {{"job/cpu.max", "100000 100000 1\n"}}, 0},
        {"V2NotANumber", "0::/job\n", {{"job/cpu.max", "1e5 100000\n"}}, 0},
        {"V2ZeroQuota", "0::/job\n", {{"job/cpu.max", "0 100000\n"}}, 0},
        {"V2ZeroPeriod", "0::/job\n", {{"job/cpu.max", "100000 0\n"}}, 0},
        {"V1NegativePeriod", "4:cpu,cpuacct:/job\n",
         {{v1 + "cpu.cfs_quota_us", "100000\n"}, {v1 + "cpu.cfs_period_us", "-100000\n"}}, 0},
        {"V1Trailing", "4:cpu,cpuacct:/job\n",
         {{v1 + "cpu.cfs_quota_us", "100000x\n"}, {v1 + "cpu.cfs_period_us", "100000\n"}}, 0},
        {"MalformedFileDoesNotHideAGoodParent", "0::/a\n", {{"a/cpu.max", "oops"}, {"cpu.max", "100000 100000"}}, 1},
    };
    for (const Case& c : cases) {
        const FakeCgroups cgroups;
        if (c.list && std::string(c.list) == "<dir>")
            fs::create_directories(cgroups.listFile());
        else if (c.list)
            cgroups.list(c.list);
        for (const auto& [path, text] : c.files)
            cgroups.put(path, text);
        EXPECT_EQ(support::quotaCores(cgroups.root(), cgroups.listFile()), c.cores) << c.name;
    }
}

// The usable cores are the affinity's, fewer when a quota allows fewer.
TEST(UsableCores, TheSmallerOfTheAffinityAndTheQuota)
{
    const int affinity = support::countUsableCores();
    const FakeCgroups cgroups;
    cgroups.list("0::/\n");
    EXPECT_EQ(support::countUsableCores(cgroups.root(), cgroups.listFile()), affinity);   // no quota
    cgroups.put("cpu.max", "100000 100000\n");
    EXPECT_EQ(support::countUsableCores(cgroups.root(), cgroups.listFile()), 1);
    cgroups.put("cpu.max", std::to_string(100000LL * (affinity + 1)) + " 100000\n");
    EXPECT_EQ(support::countUsableCores(cgroups.root(), cgroups.listFile()), affinity);
}

} // namespace
