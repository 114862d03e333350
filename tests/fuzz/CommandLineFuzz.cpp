// Command lines of any shape (one argument a line): parsed into a run, help,
// the version or one line saying what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/platform/script/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const engine::CommandLine options = engine::CommandLine::parse(args);
    if (options.action() == engine::CommandLine::Action::Error) {
        FUZZ_CHECK(!options.error().empty());
        FUZZ_CHECK_SAYING(options.error().find('\n') == std::string::npos, options.error());
    } else if (options.action() == engine::CommandLine::Action::Run) {
        FUZZ_CHECK(options.windowWidth() > 0 && options.windowHeight() > 0);
    }
    return 0;
}
