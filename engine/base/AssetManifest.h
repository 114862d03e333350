#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The size and checksum of every file at the top of an asset folder, kept in
// the folder itself (kFileName) by whatever generates the assets, so that a
// damaged, cut or replaced file is found before a decoder meets it. One line
// a file, "NAME SIZE CHECKSUM" (the checksum sixteen hex digits), sorted by
// name, after a comment line. The checksum catches damage, not forgery.
class AssetManifest {
  public:
    static constexpr const char* kFileName = "asset-manifest.txt";

    struct Entry {
        std::uint64_t size = 0;
        std::uint64_t checksum = 0;
    };

    // A 64-bit checksum of `bytes`: eight bytes a step, mixed by multiplication.
    static std::uint64_t checksum(std::string_view bytes);

    // The manifest text for the regular files at the top of `directory`
    // (the manifest itself left out); false with `error` set when one cannot
    // be read or has a name the format cannot hold.
    static bool describe(const std::string& directory, std::string* text, std::string* error);

    // Reads the manifest of `directory`. Nothing, with `error` empty, when the
    // folder has none; nothing with `error` set when it cannot be read or is
    // malformed.
    static std::optional<AssetManifest> load(const std::string& directory, std::string* error);
    static std::optional<AssetManifest> parse(const std::string& text, std::string* error);

    // Whether `bytes`, read from the file `name`, are what the manifest lists;
    // a name it does not list passes. `error` names the file and the difference.
    bool matches(const std::string& name, std::string_view bytes, std::string* error) const;
    // Every listed file of `directory` read and checked: false with `error`
    // naming the first that is missing, unreadable or different.
    bool checkFolder(const std::string& directory, std::string* error) const;

    const std::map<std::string, Entry>& entries() const { return entries_; }

  private:
    // Empty when the file `name` of `directory` is what `entry` lists; else
    // what is wrong with it, named by its path.
    static std::string checkFile(const std::string& directory, const std::string& name, const Entry& entry);

    std::map<std::string, Entry> entries_;
};

}  // namespace engine
