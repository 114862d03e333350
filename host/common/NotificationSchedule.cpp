/*
 * Keeps the notifications in a map by id and mirrors that map to disk. The constructor reads the
 * file once through load(), which turns lines into entries with parseLine(); from then on the map
 * leads, and save() rewrites the file whole from it, with formatLine() as the inverse of
 * parseLine(). An empty path_ or a false writable_ makes save() return at once, while show(),
 * cancel() and pending() go on working from the map.
 */
#include "host/common/NotificationSchedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace {

constexpr const char* kHeader = "# id\tdue (local time)\tdue (epoch seconds)\ttext\n";

// The whole field must be the number: from_chars stops at the first character it can't use, so
// "12x" leaves ptr short of end and is refused. A leading space or '+' is refused too, and a value
// too large for Number sets ec instead of wrapping.
template <typename Number>
bool parseNumber(const std::string& field, Number* out) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, *out);
    return !field.empty() && ec == std::errc() && ptr == end;
}

// A raw tab or newline in a text would be taken for the end of a field or a line. The backslash is
// doubled so that a text holding a backslash followed by a t doesn't read back as a tab.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string* out, std::string* error) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; the loop's own ++i then moves past the
        // pair.
        if (++i == text.size()) {
            *error = "the text ends in a lone backslash";
            return false;
        }
        switch (text[i]) {
            case '\\':
                *out += '\\';
                break;
            case 't':
                *out += '\t';
                break;
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            default:
                *error = std::string("unknown escape \\") + text[i] + " in the text";
                return false;
        }
    }
    return true;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write() may take only part of the data, so the loop goes on from done; a call
        // interrupted by a signal before writing anything is simply repeated.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

NotificationSchedule::NotificationSchedule(const std::string& directory) {
    if (directory.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // A failure is logged but doesn't switch saving off: path_ is still set, and each later change
    // tries the write again.
    if (ec)
        engine::Log::error("%s: cannot create the directory: %s", directory.c_str(), ec.message().c_str());
    path_ = (std::filesystem::path(directory) / kFileName).string();
    load();
}

void NotificationSchedule::show(int id, std::time_t due, const std::string& text) {
    notifications_[id] = Notification{id, due, text};
    save();
}

void NotificationSchedule::cancel(int id) {
    // An unknown id changes nothing, so the file isn't rewritten.
    if (notifications_.erase(id) > 0) save();
}

std::vector<NotificationSchedule::Notification> NotificationSchedule::pending() const {
    std::vector<Notification> out;
    out.reserve(notifications_.size());
    for (const auto& [id, notification] : notifications_) out.push_back(notification);
    return out;
}

std::string NotificationSchedule::formatLine(const Notification& notification) {
    return std::to_string(notification.id) + '\t' +
           engine::WallClock::getInstance().formatLocal(notification.due) + '\t' +
           std::to_string(static_cast<long long>(notification.due)) + '\t' + escape(notification.text);
}

bool NotificationSchedule::parseLine(const std::string& line, Notification* notification,
                                     std::string* error) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts at no more than three tabs and leaves the rest as the text. Too few tabs give fewer
    // than 4 fields, and a tab still in the rest would mean a fifth; both are refused. The local
    // time in fields[1] isn't checked.
    for (int i = 0; i < 3; ++i) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    if (fields.size() != 4 || fields[3].find('\t') != std::string::npos) {
        *error = "expected 4 fields separated by tabs (id, local time, epoch seconds, text)";
        return false;
    }
    // Filled in locally, so a line refused halfway leaves the caller's notification untouched.
    Notification parsed;
    long long due = 0;
    if (!parseNumber(fields[0], &parsed.id)) {
        *error = "the id \"" + engine::Log::value(fields[0]) + "\" is not a whole number";
        return false;
    }
    if (!parseNumber(fields[2], &due)) {
        *error = "the due time \"" + engine::Log::value(fields[2]) + "\" is not a whole number of seconds";
        return false;
    }
    parsed.due = static_cast<std::time_t>(due);
    if (!unescape(fields[3], &parsed.text, error)) return false;
    *notification = std::move(parsed);
    return true;
}

void NotificationSchedule::load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        engine::Log::error("%s: cannot be read (%s); the notifications are kept in memory only",
                           path_.c_str(), std::strerror(errno));
        writable_ = false;
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        Notification notification;
        std::string error;
        // emplace() runs only after a good parse and doesn't overwrite, so a second line with the
        // same id becomes an error. The error text doubles as the flag tested below.
        if (parseLine(line, &notification, &error) &&
            !notifications_.emplace(notification.id, notification).second) {
            error = "the id " + std::to_string(notification.id) + " appears twice";
        }
        if (!error.empty()) {
            engine::Log::error("%s line %d: %s", path_.c_str(), number, error.c_str());
            // One bad line rejects the whole file, so the entries read before it are dropped as
            // well. If the file can't be moved, clearing writable_ keeps the next save() from
            // replacing it.
            notifications_.clear();
            if (!moveAside()) writable_ = false;
            return;
        }
    }
}

bool NotificationSchedule::moveAside() const {
    std::error_code ec;
    std::string target = path_ + ".broken";
    // Tries ".broken", then ".broken.1" to ".broken.999", because rename() would overwrite an
    // earlier broken file. When n reaches 1000, all of these were found taken.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        if (n == 1000) {
            engine::Log::error(
                "%s: no free name to move it aside to; the notifications are kept in memory only",
                path_.c_str());
            return false;
        }
        target = path_ + ".broken." + std::to_string(n);
    }
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        engine::Log::error("%s: cannot be moved aside (%s); the notifications are kept in memory only",
                           path_.c_str(), ec.message().c_str());
        return false;
    }
    engine::Log::error("%s: moved aside to %s; starting with no pending notifications", path_.c_str(),
                       target.c_str());
    return true;
}

void NotificationSchedule::save() const {
    if (path_.empty() || !writable_) return;
    std::string content = kHeader;
    for (const auto& [id, notification] : notifications_) content += formatLine(notification) + '\n';

    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The data is synced before the rename, so that a crash can't leave the real name on a file
    // whose content never reached the disk.
    bool ok = fd >= 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the reason for a failed open, write or sync is kept first.
    const int savedErrno = errno;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok && std::rename(temporary.c_str(), path_.c_str()) == 0) {
        if (writeFailing_)
            engine::Log::info("%s: can be written again; every change is saved", path_.c_str());
        writeFailing_ = false;
        return;
    }
    // Said once an outage: the game writes the schedule at every trip to the background.
    if (!writeFailing_) {
        engine::Log::error("%s: cannot be written (%s); changes are kept in memory until it can",
                           path_.c_str(), std::strerror(ok ? errno : savedErrno));
    }
    writeFailing_ = true;
    ::unlink(temporary.c_str());
}
