// The monkey: seeded random sessions against the real executable. Each
// session's script is generated from its seed, run from a fresh save, and
// checked (exit, sanitizer reports, the store's invariants). A failing
// session's script is kept, shortened if asked, with the command that replays
// it; the last session of each slot stays in the work folder to be looked at.
//
//   wanko_monkey --wanko PATH --work DIR [--sessions N] [--events N]
//                [--first-seed S] [--jobs J] [--minimise TRIES] [--timeout S]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MonkeyScript.h"
#include "MonkeySession.h"
#include "ScriptMinimiser.h"
#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    // This path and work have no usable default; parse rejects a command line that leaves either
    // empty.
    std::string wanko;
    std::string work;
    long sessions = 40;
    int events = 2000;
    unsigned long firstSeed = 1;
    int jobs = 1;
    // With 0 a failing script is kept at full length.
    int minimiseTries = 0;
    int timeout = 600;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so arguments are read in pairs. A name left without its value
        // at the end is refused before the name is even looked at.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--wanko") {
            options->wanko = value;
        } else if (arg == "--work") {
            options->work = value;
        } else if (arg == "--sessions") {
            // Text that is not a number becomes 0 here, and the check at the end of the function
            // then refuses it. The same goes for the number of events.
            options->sessions = std::atol(value.c_str());
        } else if (arg == "--events") {
            options->events = std::atoi(value.c_str());
        } else if (arg == "--first-seed") {
            options->firstSeed = std::strtoul(value.c_str(), nullptr, 10);
        } else if (arg == "--jobs") {
            // At least one worker is needed. With none, no session would run and the summary would
            // count them all as passed.
            options->jobs = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--minimise") {
            options->minimiseTries = std::atoi(value.c_str());
        } else if (arg == "--timeout") {
            options->timeout = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return !options->wanko.empty() && !options->work.empty() && options->sessions > 0 && options->events > 0;
}

// Keeps a failing session: its script (shortened when asked) and how to replay it.
void keep(const Options& options, const fs::path& folder, unsigned long seed, const MonkeyScript& script,
          const MonkeySession::Result& result) {
    std::vector<std::string> events = script.events();
    if (options.minimiseTries > 0) {
        // Tries run in a folder of their own, so the failing session's save in the run folder
        // stays as it was.
        const MonkeySession probe(options.wanko, (folder / "probe").string(), options.timeout);
        events = ScriptMinimiser::minimise(
            events,
            [&](const std::vector<std::string>& candidate) {
                // Worked out afresh for each candidate, because the events that were cut may
                // include one that set a key or a restart.
                const std::set<std::string> keys = MonkeyScript::keysSetSinceRestart(candidate);
                const MonkeySession::Result again = probe.run(MonkeyScript::textOf(candidate), script.clock(),
                                                              seed, {keys.begin(), keys.end()});
                // A shorter script counts only if it fails in the same way. Accepting any failure
                // could end with a script for a different problem.
                return again.signature == result.signature;
            },
            options.minimiseTries);
        // A probe folder that cannot be removed is no reason to lose the failure, so the error is
        // dropped.
        std::error_code ignored;
        fs::remove_all(folder / "probe", ignored);
    }
    // Named by seed alone, so a later run in the same work folder that fails on the same seed
    // overwrites this script.
    const fs::path kept = fs::path(options.work) / "failures" / ("seed-" + std::to_string(seed) + ".txt");
    // The stream below creates the file but not its folder.
    fs::create_directories(kept.parent_path());
    std::ofstream out(kept);
    // The header gives the length before and after shortening, and a replay command with the clock
    // and the seed, since the session was run with both of them besides the script.
    out << "# monkey seed " << seed << ", " << script.events().size() << " events, kept " << events.size()
        << "\n# " << result.failure << "\n# replay: wanko --script " << kept.filename().string()
        << " --save-dir DIR --clock \"" << script.clock() << "\" --seed " << seed << "\n";
    out << MonkeyScript::textOf(events);
    std::printf("monkey: seed %lu FAILED: %s\n  kept %s (%zu of %zu events)\n", seed, result.failure.c_str(),
                kept.c_str(), events.size(), script.events().size());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(
            stderr,
            "usage: wanko_monkey --wanko PATH --work DIR [--sessions N] [--events N] [--first-seed S] "
            "[--jobs J] [--minimise TRIES] [--timeout S]\n");
        // Exit code 2 means a wrong command line, 1 means that at least one session failed and 0
        // that none did.
        return 2;
    }
    // Opening the saves after each session: their repairs are the game's business.
    engine::Log::setLevel(engine::LogLevel::Error);
    fs::create_directories(options.work);

    // Shared by the workers as the number of the next session to take. The increment is atomic, so
    // no session is run twice or skipped.
    std::atomic<long> next{0}, failures{0};
    std::atomic<long long> events{0};
    std::mutex printing;
    const auto worker = [&](int slot) {
        // Each thread has its own folder, so sessions running side by side never share a save.
        const fs::path folder = fs::path(options.work) / ("slot-" + std::to_string(slot));
        const MonkeySession session(options.wanko, (folder / "run").string(), options.timeout);
        for (long i = next++; i < options.sessions; i = next++) {
            // The seed depends on the session number and not on the slot. With a first seed of 10
            // and three sessions the seeds are 10, 11 and 12 whatever the number of jobs.
            const unsigned long seed = options.firstSeed + static_cast<unsigned long>(i);
            const MonkeyScript script(seed, options.events);
            const std::set<std::string>& keys = script.keysSetSinceRestart();
            const MonkeySession::Result result =
                session.run(script.text(), script.clock(), seed, {keys.begin(), keys.end()});
            events += static_cast<long long>(script.events().size());
            if (result.failure.empty()) continue;
            ++failures;
            // Held for the whole of keep, shortening included, so reports do not mix. Another
            // worker with a failure waits meanwhile, while workers whose sessions pass carry on.
            std::lock_guard<std::mutex> lock(printing);
            keep(options, folder, seed, script, result);
        }
    };
    std::vector<std::thread> threads;
    for (int slot = 0; slot < options.jobs; ++slot) threads.emplace_back(worker, slot);
    // The workers use the counters and options of this function by reference, so they must all
    // have ended before the totals are read and the function returns.
    for (std::thread& thread : threads) thread.join();

    std::printf("monkey: %ld sessions, %lld events from seed %lu: %ld passed, %ld failed\n", options.sessions,
                static_cast<long long>(events), options.firstSeed, options.sessions - failures,
                static_cast<long>(failures));
    return failures == 0 ? 0 : 1;
}
