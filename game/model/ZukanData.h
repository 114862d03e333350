#pragma once

#include <map>
#include <string>
#include <vector>

// One entry of the collection book. Entries are numbered 1 to 20 in lineage
// order; the book's buttons and lookups use the content key 10 + number, and
// the unlock record the store key "Collection" + number (entry 1 is always
// unlocked and has none).
struct ZukanEntry {
    const char* formCode;
    const char* title;
    const char* text;
};

// The collection book's fixed content.
class ZukanData {
  public:
    static constexpr int kFirstContentKey = 11;
    static constexpr int kLastContentKey = 30;
    static constexpr int kEmptyIconKey = 21;
    static constexpr const char* kEmptyIcon = "z_emp_icon.png";

    // The twenty entries; entry n is at index n - 1.
    static const std::vector<ZukanEntry>& entries();
    // Null for a content key outside 11 to 30.
    static const ZukanEntry* findByContentKey(int contentKey);

    // "" outside 11 to 30.
    static std::string title(int contentKey);
    static std::string text(int contentKey);
    // {1: stand frame, 2: walk frame} of the entry's form; empty outside 11 to 30.
    static std::map<int, std::string> dogFrames(int contentKey);
    // Icons keyed by entry number 1 to 20, and 21 for an entry not yet unlocked.
    static std::map<int, std::string> icons();

    // "Collection" + number for entries 2 to 20; "" for entry 1 and numbers outside the book.
    static std::string unlockKey(int number);
    // The unlock key of the form whose stand frame is `name`, read from the
    // form code at index 3 of the name (one character for "2" to "4", two
    // for the forms of levels 5 to 8); "" for the first form or no form.
    static std::string unlockKeyForStandFrame(const std::string& name);
};
