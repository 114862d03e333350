/*
 * Shares out job indices through one atomic counter, so that a thread done early simply takes the
 * next index and no job runs twice.
 */
#include "engine/base/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void ParallelJobs::run(std::size_t count, const std::function<void(std::size_t)>& job,
                       const std::function<void()>& helperDone) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)helperDone;
    work();
#else
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The caller is a worker too, hence the - 1: 10 jobs on 8 cores give min(10, min(8, 4)) - 1 =
    // 3 helpers.
    const std::size_t helpers = std::min<std::size_t>(count, std::min(cores, kMaxThreads)) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back([&] {
                work();
                if (helperDone) helperDone();
            });
        } catch (const std::system_error&) {
            break;  // the caller does the rest
        }
    }
    work();
    // The helpers use `next`, `work` and the arguments by reference, so they must end before this
    // call returns.
    for (std::thread& thread : threads) thread.join();
#endif
}

}  // namespace engine
