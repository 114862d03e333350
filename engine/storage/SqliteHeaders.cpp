/*
 * Reads the page size, identity and generation straight from the bytes of a SQLite database file
 * or its write-ahead log. The database needs only its fixed header. The log is walked frame by
 * frame with a running checksum, and what a frame says counts only once a commit frame follows. A
 * file that is missing, too short or not recognised gives a result whose valid flag is false.
 */
#include "engine/storage/SqliteHeaders.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kDatabaseHeaderSize = 100;
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;
// Where the database header keeps the user version and the application id.
constexpr std::size_t kUserVersionAt = 60;
constexpr std::size_t kApplicationIdAt = 68;

// Widened before the shift, since a byte of 0x80 or more shifted by 24 would overflow a signed
// int. The bytes 00 00 10 00 give 4096.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
// 992.
bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The log's running checksum over `data` (a multiple of 8 bytes), in the
// byte order the log's magic number names.
void checksum(const unsigned char* data, std::size_t size, bool bigEndianWords, std::uint32_t sums[2]) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t a, b;
        if (bigEndianWords) {
            a = bigEndian32(data + i);
            b = bigEndian32(data + i + 4);
        } else {
            std::memcpy(&a, data + i, 4);
            std::memcpy(&b, data + i + 4, 4);
        }
        // The second sum uses the first one already updated, so the order matters. From 0 and 0,
        // the words 1 and 2 give 1 and 3. Overflow wraps, as the format expects.
        sums[0] += a + sums[1];
        sums[1] += b + sums[0];
    }
}

}  // namespace

SqliteHeaders::Database SqliteHeaders::readDatabase(const std::string& path) {
    Database database;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kDatabaseHeaderSize];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return database;
    // The 16 bytes include the literal's closing zero, which is part of the file's signature.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return database;
    const std::uint32_t size = (std::uint32_t{header[16]} << 8) | header[17];
    // The two-byte field cannot hold 65536, so SQLite stores 1 for it.
    database.pageSize = static_cast<int>(size == 1 ? 65536 : size);
    database.valid = validPageSize(static_cast<std::uint32_t>(database.pageSize));
    database.generation = static_cast<std::int32_t>(bigEndian32(header + kUserVersionAt));
    database.identity = bigEndian32(header + kApplicationIdAt);
    return database;
}

SqliteHeaders::Log SqliteHeaders::readLog(const std::string& path) {
    Log log;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kLogHeaderSize];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return log;
    const std::uint32_t magic = bigEndian32(header);
    // The lowest bit only selects the checksum's byte order, so it is masked out here and read
    // below.
    if ((magic & ~1u) != kLogMagic) return log;
    const bool bigEndianWords = (magic & 1u) != 0;
    const std::uint32_t pageSize = bigEndian32(header + 8);
    if (!validPageSize(pageSize)) return log;
    std::uint32_t sums[2] = {0, 0};
    // The sums are not reset afterwards: the first frame's checksum continues from the header's.
    checksum(header, 24, bigEndianWords, sums);
    if (sums[0] != bigEndian32(header + 24) || sums[1] != bigEndian32(header + 28)) return log;
    log.valid = true;
    log.pageSize = static_cast<int>(pageSize);

    // Frames count while their salts are the header's and their checksums
    // run on; only what ends in a commit frame would be replayed.
    std::vector<unsigned char> frame(kFrameHeaderSize + pageSize);
    bool pendingHeader = false;
    std::uint32_t pendingIdentity = 0;
    std::int32_t pendingGeneration = 0;
    // A last frame cut short fails the read and ends the walk. With 4096-byte pages a frame is
    // 4120 bytes.
    while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        const unsigned char* f = frame.data();
        // Other salts mark frames left over from an earlier use of the log.
        if (std::memcmp(f + 8, header + 16, 8) != 0) break;
        // Only the page number and commit field are summed from the frame header, not the salts or
        // the checksum itself.
        checksum(f, 8, bigEndianWords, sums);
        checksum(f + kFrameHeaderSize, pageSize, bigEndianWords, sums);
        if (sums[0] != bigEndian32(f + 16) || sums[1] != bigEndian32(f + 20)) break;
        if (bigEndian32(f) == 1) {
            const unsigned char* page = f + kFrameHeaderSize;
            pendingHeader = true;
            pendingIdentity = bigEndian32(page + kApplicationIdAt);
            pendingGeneration = static_cast<std::int32_t>(bigEndian32(page + kUserVersionAt));
        }
        if (bigEndian32(f + 4) != 0) {
            ++log.commits;
            // A commit without page 1 keeps the numbers of the last one that had it: generation 5,
            // then a commit of page 2 alone, gives two commits and still generation 5.
            if (pendingHeader) {
                log.hasHeader = true;
                log.identity = pendingIdentity;
                log.generation = pendingGeneration;
            }
            pendingHeader = false;
        }
    }
    return log;
}

}  // namespace engine
