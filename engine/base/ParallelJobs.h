#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Independent pieces of work spread over a few threads, for start-up work
// that would otherwise keep one core busy while the others wait: reading and
// checking files, decoding pictures. The calling thread takes part and
// returns when every job is done. Where no thread can be made (a browser
// build without threads) the jobs run one after another on the caller.
class ParallelJobs {
  public:
    // Threads at most, the caller's included.
    static constexpr unsigned kMaxThreads = 4;

    // job(i) once for every i in [0, count), in no particular order. A job
    // must not throw and touches nothing another job touches. `helperDone`,
    // when given, runs on each helper thread as it ends (never on the
    // caller's), to free what a library keeps for each thread.
    static void run(std::size_t count, const std::function<void(std::size_t)>& job,
                    const std::function<void()>& helperDone = {});
};

}  // namespace engine
