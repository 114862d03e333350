/*
 * Renders and encodes the catalog's sounds to MP3 and stores them in one folder, using several
 * threads. Workers claim entries through a shared atomic index and leave any failure in a slot of
 * its own per entry. The calling thread works alongside them, joins the pool and only then reads
 * the slots.
 */
#include "tools/assetgen/sound/SoundGen.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "tools/assetgen/sound/SoundCatalog.h"

namespace assetgen {

namespace {

// Writes beside the target and renames, so a file that exists is always whole.
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
               std::string* error) {
    // "level1.mp3" becomes "level1.mp3.part" in the same folder, so the rename stays within one
    // filesystem.
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
        // The block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            // Read at once, before another library call can overwrite errno.
            const int err = errno;
            *error = "cannot write " + tmp.string() + ": " + std::strerror(err);
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        *error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> soundFileNames() {
    std::vector<std::string> names;
    for (const auto& e : SoundCatalog::entries()) names.emplace_back(e.file);
    return names;
}

bool writeSounds(const std::string& outDir, std::string* error) {
    std::string ignored;
    // A null error pointer is allowed; messages then go to a local string.
    std::string& err = error ? *error : ignored;
    const std::filesystem::path dir(outDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error.
    if (ec || !std::filesystem::is_directory(dir)) {
        err = "cannot create the sound folder " + outDir + (ec ? ": " + ec.message() : ": not a folder");
        return false;
    }

    // Each sound is rendered on its own, so the bytes never depend on how the work is shared out.
    const auto& entries = SoundCatalog::entries();
    // Sized once and never resized, so threads can fill different slots without a lock.
    std::vector<std::string> errors(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each increment hands out an index once; a worker stops when its index reaches the entry
        // count.
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            std::vector<unsigned char> mp3;
            std::string why;
            if (!SoundCatalog::encode(entries[i], &mp3, &why)) {
                errors[i] = std::string(entries[i].file) + ": " + why;
            } else if (!writeFile(dir / entries[i].file, mp3, &why)) {
                errors[i] = why;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto workers = std::min<std::size_t>(entries.size(), cores);
    std::vector<std::thread> pool;
    // Starts at 1 because this thread is a worker too: 4 cores and 9 entries give 3 extra threads.
    for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    // Reports the first failure in catalog order, whichever happened first; the other sounds are
    // still attempted.
    for (const auto& e : errors) {
        if (!e.empty()) {
            err = e;
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
