/*
 * Runs the game while database writes fail for lack of space, then lets them succeed again. The
 * first half checks that play continues and the trouble is logged once; the second that recovery
 * is logged once and the held state reaches the disk. The halves form one sequence, since the
 * second relies on a value set during the first.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/support/GameHarness.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too.
int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(DiskFullTest, TheGamePlaysOnSaysSoOnceAndSavesEverythingOnceThereIsRoom) {
    FaultVfs vfs;
    GameHarness game;
    ASSERT_TRUE(game.set("Story", "false")) << game.lastError();
    ASSERT_TRUE(game.launch()) << game.failure();
    game.step(2.0);

    engine::LogCapture log;
    // Armed only after the launch, so the start itself can still write.
    vfs.arm({FaultVfs::Op::Write, ENOSPC, 1, INT_MAX, ""});
    // Six trips give saving many chances to fail; a message for each failure would push the counts
    // below above one.
    for (int trip = 0; trip < 6; ++trip) {
        game.step(3.0);
        game.away(600);
    }
    ASSERT_TRUE(game.set("Currency", "4321")) << game.lastError();
    game.step(1.0);
    EXPECT_EQ(game.failure(), "");
    EXPECT_GT(vfs.failed(), 0);
    EXPECT_EQ(count(log.text(), ": cannot save "), 1) << log.text();
    EXPECT_EQ(count(log.text(), "database or disk is full"), 1) << log.text();
    EXPECT_EQ(count(log.text(), "saving works again"), 0) << log.text();

    vfs.disarm();
    log.clear();
    game.away(60);
    game.step(2.0);
    EXPECT_EQ(count(log.text(), "saving works again"), 1) << log.text();
    EXPECT_EQ(count(log.text(), "error:"), 0) << log.text();
    EXPECT_EQ(game.store("Currency"), "4321");

    // What the game held is on the disk: a cold start reads it.
    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_EQ(game.store("Currency"), "4321");
}
