// Kills the game with SIGKILL at random moments while it saves, again and
// again on one save directory, and checks that every value the game said it
// had saved is there at the next start.
//
//   store_kill_loop --wanko PATH [--kills N] [--seed N]
//
// Each round runs `wanko --script` on a script that first prints the stored
// values, then sets "Currency" and "Meet" to ever larger numbers, saying
// "ack N" once both are set (each set flushes), with frames, trips to the
// background and restarts in between. The round is killed after a random
// number of acknowledgements (or during start-up) plus a random delay. The
// next round's first lines must show the last acknowledged number or the one
// being set when the kill came.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string wanko;
    int kills = 100;
    unsigned seed = 1;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        if (arg == "--wanko") {
            options->wanko = argv[++i];
        } else if (arg == "--kills") {
            options->kills = std::atoi(argv[++i]);
        } else if (arg == "--seed") {
            options->seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            return false;
        }
    }
    return !options->wanko.empty() && options->kills > 0;
}

// A running game whose standard output is read line by line.
class Game {
  public:
    // The game's standard error goes to `errors`.
    Game(const Options& options, const std::string& script, const std::string& saveDir,
         const std::string& errors) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const int log = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 2);
            execl(options.wanko.c_str(), options.wanko.c_str(), "--script", script.c_str(), "--save-dir",
                  saveDir.c_str(), "--clock", "2026-12-23 10:00:00", static_cast<char*>(nullptr));
            std::fprintf(stderr, "cannot run %s: %s\n", options.wanko.c_str(), std::strerror(errno));
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
    }
    ~Game() {
        if (pid_ > 0) kill();
        if (fd_ >= 0) close(fd_);
    }

    // The next whole line, or false once the game has closed its output or
    // `timeoutMs` passed without one.
    bool line(std::string* text, int timeoutMs) {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                *text = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, timeoutMs) <= 0) return false;
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // SIGKILL, then the exit status; -1 when it was the kill that ended it.
    int kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

long valueOf(const std::string& line, const std::string& key) {
    return line.rfind(key + "=", 0) == 0 ? std::atol(line.c_str() + key.size() + 1) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::cerr << "usage: store_kill_loop --wanko PATH [--kills N] [--seed N]\n";
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "wanko-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const std::string saveDir = (work / "save").string();
    const std::string script = (work / "round.txt").string();
    const std::string errors = (work / "round-errors.txt").string();
    std::mt19937 random(options.seed);

    // The (Currency, Meet) pairs the save may hold now: what the last
    // acknowledgement left, or the pair being set when the kill came.
    using State = std::pair<long, long>;
    std::set<State> allowed;
    long counter = 0;
    int checked = 0;
    int startKills = 0;
    int failures = 0;
    for (int round = 0; round < options.kills && failures == 0; ++round) {
        const long first = counter + 1;
        {
            std::ofstream out(script);
            out << "store Currency\nstore Meet\necho begin\n";
            for (int i = 0; i < 60; ++i) {
                const long value = ++counter;
                out << "set Currency " << value << "\nset Meet " << value << "\necho ack " << value << "\n";
                switch (random() % 12) {
                    case 0:
                        out << "wait 0.05\n";
                        break;
                    case 1:
                        out << "background\nforeground\n";
                        break;
                    case 2:
                        out << "restart\n";
                        break;
                    default:
                        break;
                }
            }
        }
        State found{-1, -1};
        const auto take = [&](const std::string& text) {
            if (const long v = valueOf(text, "Currency"); v >= 0) found.first = v;
            if (const long v = valueOf(text, "Meet"); v >= 0) found.second = v;
            if (text == "begin") {
                if (!allowed.empty()) {
                    ++checked;
                    if (!allowed.count(found)) {
                        std::cerr << "round " << round << ": found Currency=" << found.first
                                  << " Meet=" << found.second << ", expected one of";
                        for (const State& state : allowed)
                            std::cerr << " (" << state.first << ", " << state.second << ")";
                        std::cerr << "\n";
                        ++failures;
                    }
                }
                allowed = {found, {first, found.second}, {first, first}};
            } else if (text.rfind("ack ", 0) == 0) {
                const long v = std::atol(text.c_str() + 4);
                allowed = {{v, v}, {v + 1, v}, {v + 1, v + 1}};
                return true;
            }
            return false;
        };

        Game game(options, script, saveDir, errors);
        std::string text;
        // One kill in eight comes during start-up, before the script's first line.
        if (random() % 8 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
            ++startKills;
        } else {
            const int acksBeforeKill = static_cast<int>(random() % 50);
            for (int acks = 0; acks < acksBeforeKill && game.line(&text, 10000);) acks += take(text);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        const int status = game.kill();
        if (status > 0) {
            std::ifstream in(errors);
            const std::string said((std::istreambuf_iterator<char>(in)), {});
            std::cerr << "round " << round << ": the game exited with status " << status << ":\n" << said;
            ++failures;
        }
        // Lines written before the kill were acknowledged too.
        while (game.line(&text, 0)) take(text);
    }
    std::cout << "kill loop: " << options.kills << " kills (" << startKills << " during start-up), "
              << checked << " checks of the acknowledged values, " << failures << " lost\n";
    std::error_code ec;
    if (failures == 0)
        fs::remove_all(work, ec);
    else
        std::cerr << "the save directory is kept in " << saveDir << "\n";
    return failures == 0 ? 0 : 1;
}
