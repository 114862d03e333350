#include "MonkeySession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "MonkeyScript.h"
#include "engine/storage/KeyValueStore.h"
#include "game/model/StoreKeys.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Sessions run side by side in threads, and each checks its save in this
// process afterwards, which takes the save folder's lock. A child forked by
// another thread meanwhile would share that lock's descriptor until it execs,
// and could make the next game in that folder find it "in use". Forking (up to
// the child's exec) and the store check therefore exclude each other.
std::mutex& forkGuard() {
    static std::mutex guard;
    return guard;
}

// The sanitizers' first line of a report, if there is one.
std::string sanitizerLine(const std::string& err) {
    // Searched for anywhere in a line, since a report puts other text first, as in "x.cpp:3:1:
    // runtime error: ...". The earliest matching line wins, whatever the order of the markers.
    const char* markers[] = {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "WARNING: AddressSanitizer", "ERROR: UndefinedBehaviorSanitizer"};
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        for (const char* marker : markers) {
            if (line.find(marker) != std::string::npos) return line;
        }
    }
    return {};
}

// A stored value as `store` prints it, checked against its key.
bool printedValueValid(const StoreKey& key, const std::string& value) {
    switch (key.type) {
        case StoreKey::Type::Int: {
            char* end = nullptr;
            const long long number = std::strtoll(value.c_str(), &end, 10);
            // The whole text must be a number: "3x" stops at the x and fails. The empty text needs
            // its own test, because there the end pointer also stands on the closing zero.
            return end && *end == '\0' && !value.empty() && number >= key.minimum && number <= key.maximum;
        }
        case StoreKey::Type::Bool:
            return value == "true" || value == "false";
        case StoreKey::Type::String:
            return key.accepts(value);
    }
    return false;
}

// Waits for the child, killing it once the time is up; the wait status, or -1 on a time-out.
int waitFor(pid_t child, int timeoutSeconds) {
    // The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (true) {
        // With WNOHANG the call returns 0 at once while the child still runs, which leaves the
        // loop free to check the deadline.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0) return status;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The blocking wait above has collected the killed child, so no zombie process stays
            // behind.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

MonkeySession::MonkeySession(std::string executable, std::string folder, int timeoutSeconds)
    : executable_(std::move(executable)), folder_(std::move(folder)), timeoutSeconds_(timeoutSeconds) {}

MonkeySession::Result MonkeySession::run(const std::string& script, const std::string& clock,
                                         unsigned long seed,
                                         const std::vector<std::string>& keysSetSinceRestart) const {
    const fs::path folder(folder_);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path scriptFile = folder / "script.txt", save = folder / "save";
    const fs::path outFile = folder / "out.txt", errFile = folder / "err.txt";
    std::ofstream(scriptFile) << script;

    const std::string seedText = std::to_string(seed);
    std::vector<std::string> args = {executable_,  "--script",    scriptFile.string(),
                                     "--save-dir", save.string(), "--clock",
                                     clock,        "--seed",      seedText};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // A pipe whose write end closes at the child's exec: reading it waits for the exec.
    int execed[2];
    if (::pipe2(execed, O_CLOEXEC) != 0) return {"cannot make a pipe", "pipe"};
    std::unique_lock<std::mutex> forking(forkGuard());
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || none < 0) ::_exit(127);
        ::dup2(none, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(execed[1]);
    char byte = 0;
    while (child > 0 && ::read(execed[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(execed[0]);
    forking.unlock();
    if (child < 0) return {"cannot start " + executable_, "fork"};
    const int status = waitFor(child, timeoutSeconds_);
    const std::string err = TempDirectory::read(errFile);

    if (const std::string report = sanitizerLine(err); !report.empty()) return {report, report};
    if (status == -1) return {"no end after " + std::to_string(timeoutSeconds_) + " s", "time-out"};
    if (WIFSIGNALED(status)) {
        const std::string what = "killed by signal " + std::to_string(WTERMSIG(status));
        return {what, what};
    }
    if (WEXITSTATUS(status) != 0) {
        const std::string firstLine = err.substr(0, err.find('\n'));
        return {"exit status " + std::to_string(WEXITSTATUS(status)) + ": " + firstLine,
                "exit " + std::to_string(WEXITSTATUS(status))};
    }

    // The store the events left: every key the game wrote itself in range.
    const std::string out = TempDirectory::read(outFile);
    const std::string marker = std::string(MonkeyScript::kStoreMarker) + "\n";
    const std::size_t dump = out.rfind(marker);
    if (dump == std::string::npos) return {"the closing store dump is missing", "no dump"};
    std::istringstream lines(out.substr(dump + marker.size()));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) break;
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        const StoreKey* key = StoreKeys::find(name);
        if (!key) continue;
        if (std::find(keysSetSinceRestart.begin(), keysSetSinceRestart.end(), name) !=
            keysSetSinceRestart.end())
            continue;
        if (!printedValueValid(*key, value)) return {"the game stored " + line + ", out of range", name};
    }

    // After one more start, every key in range.
    std::string error;
    const std::lock_guard<std::mutex> checking(forkGuard());
    std::unique_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::open(save.string(), StoreKeys::kFileName, &error);
    if (!store) return {"the save cannot be opened after the session: " + error, "store open"};
    const std::vector<std::string> violations = StoreKeys::violations(*store);
    if (!violations.empty())
        return {"after a restart the store holds " + violations.front(), violations.front()};
    return {};
}
