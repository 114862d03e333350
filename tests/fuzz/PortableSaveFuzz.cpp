// Portable save files of any shape, as a player might load: reading never
// crashes, a refusal is one line, and what reads writes back to a file
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/base/Log.h"
#include "engine/storage/PortableSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setLevel(engine::LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PortableSave::Problem problem;
    const auto document = engine::PortableSave::read(text, "wanko-save", 1, &problem);
    if (!document) {
        FUZZ_CHECK(!problem.line.empty());
        FUZZ_CHECK_SAYING(problem.line.find('\n') == std::string::npos, problem.line);
        return 0;
    }
    const std::string written = engine::PortableSave::write(*document);
    const auto again = engine::PortableSave::read(written, "wanko-save", 1, &problem);
    FUZZ_CHECK_SAYING(again.has_value(), problem.line);
    FUZZ_CHECK(again->values == document->values && again->times == document->times &&
               again->writtenAt == document->writtenAt);
    FUZZ_CHECK(engine::PortableSave::write(*again) == written);
    return 0;
}
