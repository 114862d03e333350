// Scripts of any shape: the parser takes them or names the first bad line in
// one line "script:LINE: ...", with LINE a line of the script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/platform/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto commands = engine::ScriptParser::parse(text, &error);
    const long lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (!commands) {
        FUZZ_CHECK_SAYING(error.rfind("script:", 0) == 0, error);
        FUZZ_CHECK_SAYING(error.find('\n') == std::string::npos, error);
        const long line = std::strtol(error.c_str() + 7, nullptr, 10);
        FUZZ_CHECK_SAYING(line >= 1 && line <= lines, error);
    } else {
        FUZZ_CHECK(static_cast<long>(commands->size()) <= lines);
    }
    return 0;
}
