#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A save that leaves the program: every key of a key-value store with its
// typed value, as one small JSON file that another device reads back. It
// names its format and version, the moment it was written, other moments the
// program records (seconds since the epoch, UTC), and carries a SHA-256 of
// its canonical form, so a file cut short or changed by accident is refused.
// The program says what its keys are and which values they take; this class
// only reads and writes the file and says why a text is not one.
class PortableSave {
  public:
    // The store's three value types.
    using Value = std::variant<int, bool, std::string>;

    // A larger text is not read at all.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    struct Document {
        std::string format;
        int version = 0;
        long long writtenAt = 0;
        std::map<std::string, long long> times;
        std::map<std::string, Value> values;
    };

    // Why a text was refused.
    enum class Refusal {
        TooLarge,      // over kMaxBytes
        NotASave,      // not JSON (binary, cut short) or not shaped like a save
        OtherFormat,   // the save of another program
        OtherVersion,  // a version this program does not read
        Damaged,       // the checksum does not match the contents
        BadValue,      // a key or value the program does not take
    };
    struct Problem {
        Refusal refusal = Refusal::NotASave;
        // One line that says what is wrong, without the file's name.
        std::string line;
    };

    // The file's text (ending in a newline). The same document always gives
    // the same bytes.
    static std::string write(const Document& document);

    // The document in `text`, when it is a save of `format` at `version`
    // whose checksum holds; otherwise nothing, with `problem` set. Integers
    // must fit the store's int.
    static std::optional<Document> read(std::string_view text, std::string_view format, int version,
                                        Problem* problem);

    PortableSave() = delete;
};

}  // namespace engine
