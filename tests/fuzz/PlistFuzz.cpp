// Property lists of any shape: parsing never crashes, a failure is one line
// naming the file, and what parses survives a write and a second read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/base/Log.h"
#include "engine/storage/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setLevel(engine::LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::Value value = engine::Plist::parse(text, "fuzz.plist", &error);
    if (value.isNull()) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK_SAYING(error.rfind("fuzz.plist", 0) == 0, error);
        FUZZ_CHECK_SAYING(error.find('\n') == std::string::npos, error);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    const std::string written = engine::Plist::serialize(value);
    const engine::Value again = engine::Plist::parse(written, "written.plist", &error);
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(engine::Plist::serialize(again) == written);
    return 0;
}
