#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

// A host's pending local notifications, kept in a small file so
// that they outlive the process, as a phone's do. Showing an id replaces the
// notification of that id; cancelling removes it.
//
// The file is text, one notification a line after a comment line:
//
//   <id> TAB <due local time "YYYY-MM-DD HH:MM:SS"> TAB <due epoch seconds> TAB <text>
//
// with tab, newline, carriage return and backslash in the text written as
// \t \n \r \\. The epoch seconds are what is read back; the local time is for
// people. Every change is written to a temporary file and renamed over the
// old one. A file that cannot be read is logged, moved aside to
// "<name>.broken" (or ".broken.1", ...) and the schedule starts empty; if it
// cannot be moved, the schedule is kept in memory only and the file is left
// as it is.
class NotificationSchedule {
  public:
    struct Notification {
        int id = 0;
        std::time_t due = 0;
        std::string text;
        bool operator==(const Notification&) const = default;
    };

    static constexpr const char* kFileName = "notifications.tsv";

    // Reads `directory`/notifications.tsv (creating the directory when
    // needed). An empty directory keeps the schedule in memory only.
    explicit NotificationSchedule(const std::string& directory);

    // Notification `id` due at `due` (the caller reads the clock); the
    // schedule itself reads no clock.
    void show(int id, std::time_t due, const std::string& text);
    void cancel(int id);
    // Sorted by id.
    std::vector<Notification> pending() const;

    // Empty when the schedule is kept in memory only.
    const std::string& path() const { return path_; }

    // One line of the file and back; false with `error` for a broken line.
    static std::string formatLine(const Notification& notification);
    static bool parseLine(const std::string& line, Notification* notification, std::string* error);

  private:
    void load();
    void save() const;
    // Moves a broken file aside; false when it could not.
    bool moveAside() const;

    std::string path_;
    bool writable_ = true;
    // A failing write is logged once; the next message is the recovery.
    mutable bool writeFailing_ = false;
    std::map<int, Notification> notifications_;
};
