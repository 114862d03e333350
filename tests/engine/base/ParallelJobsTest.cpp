#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/ParallelJobs.h"

namespace engine {
namespace {

// Every job runs once, whatever the count against the threads; none twice,
// none left out, and the call returns only when all are done.
TEST(ParallelJobs, RunsEveryJobOnceBeforeItReturns) {
    for (const std::size_t count : {0u, 1u, 3u, 4u, 5u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        ParallelJobs::run(count, [&](std::size_t i) {
            // Later jobs take a little longer, so that helpers are still busy when the caller runs out.
            if (i + 1 == count) std::this_thread::yield();
            ++runs[i];
        });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
    }
}

// What is handed over for the helpers' ends runs on them, never on the caller.
TEST(ParallelJobs, TheHelpersEndRunsOnTheHelpersOnly) {
    std::mutex lock;
    std::vector<std::thread::id> ended;
    std::atomic<int> jobs{0};
    ParallelJobs::run(
        64, [&](std::size_t) { ++jobs; },
        [&] {
            const std::lock_guard<std::mutex> hold(lock);
            ended.push_back(std::this_thread::get_id());
        });
    EXPECT_EQ(jobs.load(), 64);
    EXPECT_LT(ended.size(), ParallelJobs::kMaxThreads);
    for (const std::thread::id& id : ended) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
