/*
 * Checks the tab-separated notification file at two levels: the functions that format and parse
 * one line, and whole schedules built on a directory. Schedules are given a file that is damaged,
 * holds blank lines and comments, cannot be written, or has no directory yet, and are judged by
 * their pending list, the log and the files left behind. To see what was really saved, several
 * tests build a second schedule on the same directory and read its list.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/common/NotificationSchedule.h"
#include "tests/support/NoFileGrowth.h"
#include "tests/support/TempDirectory.h"

using Notification = NotificationSchedule::Notification;

namespace {

class NotificationScheduleTest : public ::testing::Test {
  protected:
    // Lines show the due time in local time, so the expected text needs a fixed zone: 1767236400
    // is 03:00 UTC, which is 12:00 in Tokyo.
    void SetUp() override { setenv("TZ", "Asia/Tokyo", 1); }

    std::string file() const { return directory_.file(NotificationSchedule::kFileName); }

    TempDirectory directory_;
};

TEST_F(NotificationScheduleTest, ALineKeepsAnyTextWhole) {
    // These texts hold the characters that the format itself uses. The last one is a backslash
    // followed by the letter t: it would come back as a tab if the backslash were not escaped too.
    for (const char* text : {"", "わんこが待ってるよ！！🐶", "tab\there", "two\nlines", "cr\rlf",
                             "back\\slash\\", "\\t is not a tab"}) {
        SCOPED_TRACE(text);
        const Notification notification{-4, 1767236400, text};
        const std::string line = NotificationSchedule::formatLine(notification);
        // One notification is one line of the file, so a raw newline in the text would split the
        // record.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        Notification parsed;
        std::string error;
        ASSERT_TRUE(NotificationSchedule::parseLine(line, &parsed, &error)) << error;
        EXPECT_EQ(parsed, notification);
    }
    EXPECT_EQ(NotificationSchedule::formatLine({3, 1767236400, "わん"}),
              "3\t2026-01-01 12:00:00\t1767236400\tわん");
}

TEST_F(NotificationScheduleTest, ABrokenLineSaysWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // A raw tab in the text counts as a separator, so the second case has five fields. The fourth
    // due time ends in two letters O, not zeros, so a parser that stops at the first non-digit
    // would wrongly take it.
    const Case cases[] = {
        {"3\t2026-01-01 12:00:00\t1767236400", "expected 4 fields"},
        {"3\t2026-01-01 12:00:00\t1767236400\tわん\tわん", "expected 4 fields"},
        {"three\t2026-01-01 12:00:00\t1767236400\tわん", "the id \"three\" is not a whole number"},
        {"3\t2026-01-01 12:00:00\t17672364OO\tわん", "the due time \"17672364OO\" is not a whole number"},
        {"3\t2026-01-01 12:00:00\t\tわん", "the due time \"\" is not a whole number"},
        {"3\t2026-01-01 12:00:00\t1767236400\tわん\\q", "unknown escape \\q"},
        {"3\t2026-01-01 12:00:00\t1767236400\tわん\\", "lone backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Notification parsed;
        std::string error;
        EXPECT_FALSE(NotificationSchedule::parseLine(c.line, &parsed, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(NotificationScheduleTest, ABrokenFileIsLoggedMovedAsideAndReplacedOnTheNextChange) {
    const std::string broken[] = {
        "# id\tdue (local time)\tdue (epoch seconds)\ttext\n1\t2026-01-01 "
        "12:10:00\t1767237000\tok\n3\tlost\n",
        "1\t-\t1767237000\tone\n1\t-\t1767237600\ttwice\n",
    };
    // Both rounds share one directory. The first leaves a .broken file, so the second has to pick
    // .broken.1 and must not overwrite it.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TempDirectory::write(file(), broken[i]);
        engine::LogCapture log;
        NotificationSchedule schedule(directory_.path());
        EXPECT_TRUE(schedule.pending().empty());
        const std::string aside = file() + (i == 0 ? ".broken" : ".broken.1");
        EXPECT_TRUE(
            log.contains(file() + " line " + (i == 0 ? "3: expected 4 fields" : "2: the id 1 appears twice")))
            << log.text();
        EXPECT_TRUE(log.contains("moved aside to " + aside)) << log.text();
        EXPECT_EQ(TempDirectory::read(aside), broken[i]);
        EXPECT_FALSE(std::filesystem::exists(file()));

        schedule.show(2, 1767236500, "new");
        EXPECT_EQ(NotificationSchedule(directory_.path()).pending(),
                  (std::vector<Notification>{{2, 1767236500, "new"}}));
    }
}

TEST_F(NotificationScheduleTest, BlankLinesAndCommentsAreSkipped) {
    // The readable time column is not checked on loading: a dash there is accepted and the epoch
    // seconds count.
    TempDirectory::write(file(), "\n# a note\n5\t-\t1767237000\tfive\n\n");
    engine::LogCapture log;
    EXPECT_EQ(NotificationSchedule(directory_.path()).pending(),
              (std::vector<Notification>{{5, 1767237000, "five"}}));
    EXPECT_EQ(log.text(), "");
}

TEST_F(NotificationScheduleTest, AFailingWriteIsLoggedOnceAnOutageAndTheRecoveryOnce) {
    NotificationSchedule schedule(directory_.path());
    engine::LogCapture log;
    {
        const NoFileGrowth full;
        // Five shows and one cancel all fail to reach the disk, yet only the first failure may be
        // logged.
        for (int trip = 0; trip < 5; ++trip) schedule.show(trip + 1, 1767237000 + trip, "back soon");
        schedule.cancel(2);
    }
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_TRUE(log.contains("error: " + file() + ": cannot be written (File too large)")) << log.text();
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));

    log.clear();
    schedule.show(9, 1767240000, "hungry");
    schedule.show(10, 1767240001, "hungry");
    EXPECT_EQ(log.text(), "info: " + file() + ": can be written again; every change is saved\n");
    EXPECT_EQ(NotificationSchedule(directory_.path()).pending(), schedule.pending());
    // Changes made during the outage stay in memory and are saved with the next successful write:
    // five shown, one cancelled, two added afterwards gives six.
    EXPECT_EQ(schedule.pending().size(), 6u);
}

TEST_F(NotificationScheduleTest, AMissingSaveDirectoryIsCreated) {
    // Two levels are missing here, so the parent has to be created as well.
    const std::string nested = directory_.file("a/b");
    NotificationSchedule schedule(nested);
    schedule.show(1, 1767237000, "x");
    EXPECT_TRUE(std::filesystem::exists(nested + "/notifications.tsv"));
}

}  // namespace
