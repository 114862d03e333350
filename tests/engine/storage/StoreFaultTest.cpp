// A short session of the store as the game uses it, with one of its file
// operations failing as a full disk, a failing disk or a permission would:
// every operation in turn, one at a time and as an outage of several.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/engine/storage/StoreFile.h"
#include "tests/support/TempDirectory.h"

using engine::KeyValueStore;
using engine::LogCapture;
namespace fs = std::filesystem;

namespace {

using State = std::map<std::string, int>;

// What a session left: the states the store held after each flush, the last
// one a flush acknowledged, and whether an open refused to go on.
struct Session {
    std::vector<State> states;
    std::size_t acknowledged = 0;
    bool refused = false;
};

State stateOf(const KeyValueStore& store) {
    State state;
    for (const std::string& key : store.keys()) state[key] = store.getIntegerForKey(key, 0);
    return state;
}

// Two starts of the game: values set and flushed one at a time, a sync as at
// a trip to the background, the close, and again.
Session play(const std::string& dir) {
    Session session;
    session.states.push_back(State{});
    int value = 0;
    for (int start = 0; start < 2; ++start) {
        std::string error;
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(dir, kStoreFile, &error);
        if (!store) {
            session.refused = true;
            return session;
        }
        for (int i = 0; i < 6; ++i) {
            store->setIntegerForKey("Currency", ++value);
            if (i % 2 == 0) store->setIntegerForKey("Meet", value);
            const bool flushed = i == 3 ? store->sync() : store->flush();
            session.states.push_back(stateOf(*store));
            if (flushed) session.acknowledged = session.states.size() - 1;
        }
        store->setIntegerForKey("Screen", ++value);
        // The close flushes what is pending.
        session.states.push_back(stateOf(*store));
    }
    return session;
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

struct Kind {
    FaultVfs::Op op;
    int error;
    const char* name;
};

}  // namespace

TEST(StoreFaultTest, NoFailingOperationLosesAnAcknowledgedValueOrRenamesAFile) {
    FaultVfs vfs;
    // How many operations of each kind a session makes.
    std::map<FaultVfs::Op, int> total;
    {
        TempDirectory dir;
        vfs.arm({FaultVfs::Op::Write, ENOSPC, INT_MAX, 1, ""});
        const Session clean = play(dir.path());
        ASSERT_FALSE(clean.refused);
        for (FaultVfs::Op op : {FaultVfs::Op::Open, FaultVfs::Op::Write, FaultVfs::Op::Sync})
            total[op] = vfs.seen(op);
        vfs.disarm();
    }
    std::cout << "a session makes " << total[FaultVfs::Op::Open] << " opens, " << total[FaultVfs::Op::Write]
              << " writes and " << total[FaultVfs::Op::Sync] << " syncs\n";
    ASSERT_GT(total[FaultVfs::Op::Write], 10);
    ASSERT_GT(total[FaultVfs::Op::Sync], 2);

    const Kind kinds[] = {{FaultVfs::Op::Write, ENOSPC, "write ENOSPC"},
                          {FaultVfs::Op::Write, EIO, "write EIO"},
                          {FaultVfs::Op::Sync, EIO, "sync EIO"},
                          {FaultVfs::Op::Open, EACCES, "open EACCES"},
                          {FaultVfs::Op::Open, ENOSPC, "open ENOSPC"}};
    int failedSessions = 0;
    for (const Kind& kind : kinds) {
        for (const int length : {1, 8}) {
            for (int nth = 1; nth <= total[kind.op]; ++nth) {
                SCOPED_TRACE(std::string(kind.name) + " from operation " + std::to_string(nth) + " for " +
                             std::to_string(length));
                TempDirectory dir;
                LogCapture log;
                vfs.arm({kind.op, kind.error, nth, length, ""});
                const Session session = play(dir.path());
                failedSessions += vfs.failed() > 0;
                vfs.disarm();

                // The next start, with the disk well again, finds the last
                // acknowledged state or one the session reached after it.
                std::string error;
                auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
                ASSERT_TRUE(store) << error;
                const State found = stateOf(*store);
                bool known = false;
                for (std::size_t i = session.acknowledged; i < session.states.size(); ++i)
                    known = known || session.states[i] == found;
                EXPECT_TRUE(known) << "the store holds " << found.size() << " keys, Currency "
                                   << store->getIntegerForKey("Currency", -1) << "; log:\n"
                                   << log.text();
                store.reset();

                // A failing disk is no damage: nothing is renamed, and no temporary is left.
                for (const auto& entry : fs::directory_iterator(dir.path())) {
                    const std::string name = entry.path().filename().string();
                    EXPECT_EQ(name.find(".broken-"), std::string::npos) << name << "; log:\n" << log.text();
                    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                }
                // Each target says once that it fails, and once that it works again.
                const std::string& text = log.text();
                EXPECT_LE(count(text, ": cannot save "), 2) << text;
                EXPECT_LE(count(text, ": cannot copy the log into the database file"), 2) << text;
                EXPECT_LE(count(text, "the backup was not refreshed"), 2) << text;
                EXPECT_LE(count(text, "saving works again"),
                          count(text, ": cannot save ") + count(text, ": cannot copy the log"))
                    << text;
                if (length == 8 && kind.op == FaultVfs::Op::Write) {
                    // One line per start for an outage over several flushes.
                    EXPECT_LE(count(text, ": cannot save "), 2) << text;
                }
            }
        }
    }
    EXPECT_GT(failedSessions, 0);
}
