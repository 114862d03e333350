#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the headers of a SQLite database file and of its write-ahead log say,
// read straight from the files without SQLite, so that a log can be judged
// before SQLite replays it: the page size, and the two numbers the store
// keeps in the database header, its identity (the header's application id)
// and its generation (the user version, bumped by every flush).
class SqliteHeaders {
  public:
    struct Database {
        bool valid = false;  // the file starts as a SQLite database
        int pageSize = 0;
        std::uint32_t identity = 0;
        std::int32_t generation = 0;
    };
    struct Log {
        bool valid = false;  // a log header with a correct checksum
        int pageSize = 0;
        // Transactions committed in the log (frames up to the last commit
        // frame with correct checksums and salts, as SQLite replays them).
        int commits = 0;
        // Whether a committed frame holds page 1, the database header, and
        // what its last such copy says.
        bool hasHeader = false;
        std::uint32_t identity = 0;
        std::int32_t generation = 0;
    };

    static Database readDatabase(const std::string& path);
    static Log readLog(const std::string& path);
};

}  // namespace engine
