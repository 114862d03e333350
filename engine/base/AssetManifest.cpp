/*
 * Writes, reads and checks a text list of file sizes and checksums for one folder. describe builds
 * the text from the files on disk, and load hands the stored text to parse, which fills the
 * entries. These are then used either by matches, for bytes already in memory, or by checkFolder,
 * which compares the sizes and then has checkFile stream each file on several threads. Both routes
 * feed the same Checksum class, so a file gives the same value whole or in pieces.
 */
#include "engine/base/AssetManifest.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/ParallelJobs.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "# asset manifest: name, size in bytes, checksum\n";
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Multiplication carries a changed bit only upwards, so the shifts fold the high half back into
// the low one.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// A name the one-line format holds: no space, no control character, no
// folder separator.
bool plainName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Without the unsigned cast, bytes from 0x80 up, as in UTF-8 names, would be negative
        // where char is signed and be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '/') return false;
    }
    return true;
}

// The checksum of a run of bytes of a known length, taken in pieces.
class Checksum {
  public:
    // The length goes into the starting value because end pads with zeros: "a" and "a" plus a zero
    // byte have the same tail, 0x61, and differ only through sizes 1 and 2.
    explicit Checksum(std::uint64_t size) : h_(0xCBF29CE484222325ull ^ (size * kMultiplier)) {}
    // Eight bytes a step: `size` a multiple of eight.
    void words(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            // memcpy allows a word to start at any address.
            std::memcpy(&word, bytes + i, 8);
            // For a given word each step can be undone, the multiplier being odd, so two inputs of
            // one length that differ in a single word never end on the same value.
            h_ = (h_ ^ word) * kMultiplier;
            h_ ^= h_ >> 29;
        }
    }
    // The last bytes, fewer than eight.
    std::uint64_t end(const char* bytes, std::size_t size) const {
        // The first byte goes lowest: 01 02 03 becomes 0x030201. With no bytes left the tail is 0
        // and the final mixing still runs.
        std::uint64_t tail = 0;
        for (std::size_t i = 0, shift = 0; i < size; ++i, shift += 8)
            tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << shift;
        return mix((h_ ^ tail) * kMultiplier);
    }

  private:
    std::uint64_t h_;
};

std::string hex(std::uint64_t value) {
    // Sixteen digits and the terminator. Zero padding matters, as parse refuses a checksum of any
    // other length.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

}  // namespace

std::uint64_t AssetManifest::checksum(std::string_view bytes) {
    Checksum sum(bytes.size());
    // For 20 bytes, words takes the first 16 and end the last 4.
    const std::size_t whole = bytes.size() / 8 * 8;
    sum.words(bytes.data(), whole);
    return sum.end(bytes.data() + whole, bytes.size() - whole);
}

bool AssetManifest::describe(const std::string& directory, std::string* text, std::string* error) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Passed over before the name check, so a folder with a space in its name is no error.
        if (name == kFileName || !it->is_regular_file(ec)) continue;
        if (!plainName(name)) {
            *error = directory + ": the file name \"" + Log::value(name) + "\" cannot be listed";
            return false;
        }
        names.push_back(name);
    }
    // A listing error also ends the loop; ec tells it from a normal end.
    if (ec) {
        *error = directory + ": cannot list the folder: " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the same text for the same files.
    std::sort(names.begin(), names.end());
    *text = kHeader;
    for (const std::string& name : names) {
        const std::optional<std::string> bytes = FileUtils::getInstance().getContents(directory + "/" + name);
        // On this failure the text already holds the header and earlier lines, so it is usable
        // only when the result is true.
        if (!bytes) {
            *error = directory + "/" + name + ": cannot be read";
            return false;
        }
        *text += name + " " + std::to_string(bytes->size()) + " " + hex(checksum(*bytes)) + "\n";
    }
    return true;
}

std::optional<AssetManifest> AssetManifest::load(const std::string& directory, std::string* error) {
    // Cleared first, so that an empty error after no result means there is no manifest.
    error->clear();
    const std::string path = directory + "/" + kFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    const std::optional<std::string> text = FileUtils::getInstance().getContents(path);
    if (!text) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::optional<AssetManifest> manifest = parse(*text, error);
    // The parse error starts with the line number, giving path:3: and then the complaint.
    if (!manifest) *error = path + ":" + *error;
    return manifest;
}

std::optional<AssetManifest> AssetManifest::parse(const std::string& text, std::string* error) {
    AssetManifest manifest;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // Each single space separates, and the <= keeps an empty field after a trailing one. "a
        // 5" gives "a", "" and "5", so doubled spaces are refused, not skipped.
        for (std::size_t at = 0; at <= line.size();) {
            const std::size_t space = std::min(line.find(' ', at), line.size());
            fields.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        const auto digits = [](const std::string& field, const char* allowed, std::size_t most) {
            return !field.empty() && field.size() <= most &&
                   field.find_first_not_of(allowed) == std::string::npos;
        };
        // Nineteen decimal digits stay below 2^64 and sixteen hex digits just fit, so the stoull
        // calls below cannot overflow and throw. A carriage return would make the checksum 17
        // characters long and fail the line.
        if (fields.size() != 3 || !plainName(fields[0]) || !digits(fields[1], "0123456789", 19) ||
            fields[2].size() != 16 || !digits(fields[2], "0123456789abcdef", 16)) {
            *error = std::to_string(lineNumber) + ": \"" + Log::value(line) + "\" is not NAME SIZE CHECKSUM";
            return std::nullopt;
        }
        // If a name is listed twice, the later line wins.
        manifest.entries_[fields[0]] =
            Entry{std::stoull(fields[1]), static_cast<std::uint64_t>(std::stoull(fields[2], nullptr, 16))};
    }
    return manifest;
}

bool AssetManifest::matches(const std::string& name, std::string_view bytes, std::string* error) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return true;
    const Entry& entry = found->second;
    // The size is compared first, which spares the checksum and gives a more telling message.
    if (bytes.size() != entry.size) {
        *error = name + ": " + std::to_string(bytes.size()) + " bytes where the asset manifest lists " +
                 std::to_string(entry.size) + "; the file is damaged";
        return false;
    }
    if (checksum(bytes) != entry.checksum) {
        *error = name + ": its checksum differs from the asset manifest's; the file is damaged";
        return false;
    }
    return true;
}

std::string AssetManifest::checkFile(const std::string& directory, const std::string& name,
                                     const Entry& entry) {
    // Read in pieces into one buffer, so that checking a large file takes no
    // memory of its size (nor the time to get that memory from the system).
    const std::string path = directory + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": listed in the asset manifest but cannot be read";
    // Seeded with the listed size, so the sum means something only if the file proves to have that
    // size.
    Checksum sum(entry.size);
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<char> buffer(kPiece);
    std::uint64_t total = 0;
    std::size_t held = 0;  // bytes at the buffer's start not yet summed (fewer than eight)
    while (in) {
        // New bytes go behind the held ones. For 65540 bytes the first read fills the buffer and
        // is summed whole; the second brings 4, which stay held for end.
        in.read(buffer.data() + held, static_cast<std::streamsize>(kPiece - held));
        const auto got = static_cast<std::size_t>(in.gcount());
        total += got;
        held += got;
        const std::size_t whole = held / 8 * 8;
        // Past the listed size summing is pointless, but reading goes on so that the message can
        // give the true length.
        if (total <= entry.size) sum.words(buffer.data(), whole);
        std::memmove(buffer.data(), buffer.data() + whole, held - whole);
        held -= whole;
        if (got == 0) break;
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) return path + ": listed in the asset manifest but cannot be read";
    // Checked here too, as the file may have changed since checkFolder looked at its size.
    if (total != entry.size) {
        return path + ": " + std::to_string(total) + " bytes where the asset manifest lists " +
               std::to_string(entry.size) + "; the file is damaged";
    }
    if (sum.end(buffer.data(), held) != entry.checksum)
        return path + ": its checksum differs from the asset manifest's; the file is damaged";
    return {};
}

bool AssetManifest::checkFolder(const std::string& directory, std::string* error) const {
    // The sizes first, in order: a file of another size is not read at all;
    // neither is a pipe or a folder in its place, nor any file after it.
    std::vector<const std::pair<const std::string, Entry>*> listed;
    std::string sizeError;
    // The map runs in name order, and its nodes stay put, so the pointers kept in listed remain
    // valid.
    for (const auto& named : entries_) {
        const auto& [name, entry] = named;
        const std::string path = directory + "/" + name;
        std::error_code ec;
        const std::uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
        if (!fs::is_regular_file(path, ec) || ec) {
            sizeError = path + ": listed in the asset manifest but missing or not a file";
            break;
        }
        if (size != entry.size) {
            sizeError = path + ": " + std::to_string(size) + " bytes where the asset manifest lists " +
                        std::to_string(entry.size) + "; the file is damaged";
            break;
        }
        listed.push_back(&named);
    }
    // The files before it are read and checked on a few threads; the first
    // of them that differs is the one reported, as if read in order.
    std::vector<std::string> errors(listed.size());
    // Each job writes only its own slot of errors, sized beforehand, so no lock is needed.
    ParallelJobs::run(listed.size(), [&](std::size_t i) {
        const auto& [name, entry] = *listed[i];
        errors[i] = checkFile(directory, name, entry);
    });
    for (const std::string& found : errors) {
        if (found.empty()) continue;
        *error = found;
        return false;
    }
    // Reported last because the file it names comes after all those in listed: if a has a wrong
    // checksum and b a wrong size, a is named.
    if (!sizeError.empty()) {
        *error = sizeError;
        return false;
    }
    return true;
}

}  // namespace engine
