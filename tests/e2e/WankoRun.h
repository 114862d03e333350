#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempDirectory.h"

// What a run of the real executable gave: its exit status (-1 when it did
// not exit) and everything it printed.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the executable through the shell in `dir`, `env` (VAR=value ...)
// before it and `args` after it, its output caught in out.txt and err.txt
// there; `input`, when given, names a file in `dir` for its standard input.
inline Outcome runWanko(const std::string& dir, const std::string& args, const std::string& env = "",
                        const std::string& input = "") {
    std::string command =
        "cd '" + dir + "' && " + env + " '" WANKO_EXECUTABLE "' " + args + " >out.txt 2>err.txt";
    if (!input.empty()) command += " <" + input;
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = TempDirectory::read(dir + "/out.txt");
    run.err = TempDirectory::read(dir + "/err.txt");
    return run;
}
