// The recording host under the game's wrappers: what it records, answers,
// copies and reports back, and the notifications it keeps.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"
#include "game/bridge/LocalNotification.h"
#include "game/bridge/ReviewManager.h"
#include "game/bridge/SNSManager.h"
#include "game/bridge/SnsPostResultReceiver.h"
#include "host/common/RecordingHost.h"
#include "tests/game/bridge/WrapperCases.h"
#include "tests/support/TempDirectory.h"

using engine::BridgeValue;
using engine::StaticMethodBridge;
using engine::WallClock;
using Notification = NotificationSchedule::Notification;

namespace {

// A text that does not parse marks the test as failed but still returns 0, because the fatal
// ASSERT macros cannot be used in a function that returns a value.
std::time_t localTime(const char* text) {
    std::time_t t = 0;
    std::string error;
    EXPECT_TRUE(WallClock::parseLocal(text, &t, &error)) << error;
    return t;
}

// Puts a fresh recording host behind the bridge for each test, so calls made through the game's
// wrappers end up in host_, and gathers the reported post results in results_. The bridge
// instance, the result handler and the clock are shared by the whole process, which is why
// TearDown resets them.
class RecordingHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The zone has to be set before localTime() below reads a local time.
        setenv("TZ", "Asia/Tokyo", 1);
        // Notification delays count from this moment, so a delay of 600 seconds is due at
        // 12:10:00.
        WallClock::getInstance().set(localTime("2026-01-01 12:00:00"));
        install();
        SnsPostResultReceiver::setHandler(
            [this](bool posted, int kind) { results_.emplace_back(posted, kind); });
    }
    void TearDown() override {
        StaticMethodBridge::setInstance(nullptr);
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        SnsPostResultReceiver::setHandler(nullptr);
        WallClock::getInstance().useSystemClock();
    }

    // A host on the save directory, as after a start of the game.
    void install() {
        host_ = std::make_shared<RecordingHost>(saveDir_.path());
        StaticMethodBridge::setInstance(host_);
    }

    // Declared before host_, so the fixture lets go of its host before the directory is destroyed.
    TempDirectory saveDir_;
    std::shared_ptr<RecordingHost> host_;
    std::vector<std::pair<bool, int>> results_;
};

TEST_F(RecordingHostTest, EveryWrapperIsRecordedAsOneHostLine) {
    for (const WrapperCase& wrapper : everyWrapperCase()) {
        wrapper.call();
        // takeCalls() also empties the record, so each comparison sees just the lines of the
        // wrapper called above it.
        EXPECT_EQ(host_->takeCalls(), std::vector<std::string>{wrapper.line});
    }
    EXPECT_TRUE(host_->takeCalls().empty());
}

TEST_F(RecordingHostTest, AnswersEveryMethodOfTheHostTable) {
    // A method is looked up by name and signature together, so a mismatch in either one fails
    // here. Each lookup is paired with a release.
    for (const HostMethod& method : HostMethods::kAll) {
        StaticMethodBridge::MethodInfo info;
        EXPECT_TRUE(host_->getStaticMethodInfo(info, HostClass::kPath, method.name, method.signature))
            << method.name << method.signature;
        host_->releaseMethodInfo(info);
    }
}

TEST_F(RecordingHostTest, ALineQuotesTextsAndWritesOtherValuesPlainly) {
    struct Case {
        std::vector<BridgeValue> args;
        const char* line;
    };
    // The expected lines are raw literals: a \n in them is a backslash and a letter, which keeps a
    // call on one line. An empty text still shows as a pair of quotes, and a call without
    // arguments is the bare name with no trailing space.
    const Case cases[] = {
        {{"say \"わん\""}, R"(m "say \"わん\"")"},
        {{"C:\\dog\\"}, R"(m "C:\\dog\\")"},
        {{"一行目\n二行目"}, R"(m "一行目\n二行目")"},
        {{"", -5, true, false}, R"(m "" -5 true false)"},
        {{}, "m"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordingHost::formatCall("m", c.args), c.line);
}

TEST_F(RecordingHostTest, QueriesAnswerLikeAHostThatIsOnline) {
    SNSManager* sns = SNSManager::getInstance();
    AdManager* ads = AdManager::getInstance();
    ReviewManager* review = ReviewManager::getInstance();
    EXPECT_TRUE(sns->isCheckOnlineOrOffline());
    EXPECT_EQ(ads->getTapJoySt(), 0);
    EXPECT_FALSE(review->isTapToReview());

    // The video offer's state stays until the game says it consumed it.
    host_->setTapJoyStatus(4);
    EXPECT_EQ(ads->getTapJoySt(), 4);
    // Asked twice on purpose: reading must not reset the state, only setTapJoySt() does.
    EXPECT_EQ(ads->getTapJoySt(), 4);
    ads->setTapJoySt();
    EXPECT_EQ(ads->getTapJoySt(), 0);

    // A trip to the review page is reported once.
    host_->setTapToReview(true);
    EXPECT_TRUE(review->isTapToReview());
    // Here the read itself clears the flag, unlike the video offer's state above.
    EXPECT_FALSE(review->isTapToReview());
}

TEST_F(RecordingHostTest, AShareTextGoesToTheClipboard) {
    std::vector<std::string> clipboard;
    // The hook refers to a local vector, so nothing may be shared once this test body has ended.
    host_->setClipboardHook([&](const std::string& text) { clipboard.push_back(text); });
    SNSManager::getInstance()->sendLine("LINE の文");
    SNSManager::getInstance()->sendTwitter("わんこ🐶");
    SNSManager::getInstance()->sendFacebook("FB");
    EXPECT_EQ(clipboard, (std::vector<std::string>{"LINE の文", "わんこ🐶", "FB"}));
}

TEST_F(RecordingHostTest, ATwitterPostIsReportedOnTheNextDeliveryNotInsideTheCall) {
    engine::LogCapture log;
    SNSManager::getInstance()->sendTwitter("わん");
    // The wrapper has returned and the handler has not run: the result waits in the host until
    // deliverPending().
    EXPECT_TRUE(results_.empty());
    EXPECT_TRUE(host_->hasPending());

    host_->deliverPending();
    EXPECT_EQ(results_, (std::vector<std::pair<bool, int>>{{true, 6}}));
    EXPECT_EQ(log.text(), "info: java側から投稿結果の通知を受け取る\ninfo: android twitter 投稿 成功\n");
    // A delivered result leaves the queue, so a second delivery adds nothing.
    host_->deliverPending();
    EXPECT_EQ(results_.size(), 1u);

    host_->setTwitterPostResult(false);
    SNSManager::getInstance()->sendTwitter("わん");
    host_->deliverPending();
    EXPECT_EQ(results_.back(), std::make_pair(false, 6));
    EXPECT_TRUE(log.contains("info: android twitter失敗\n"));
}

TEST_F(RecordingHostTest, APostMadeWhileResultsAreDeliveredWaitsForTheNextDelivery) {
    SnsPostResultReceiver::setHandler([this](bool posted, int kind) {
        results_.emplace_back(posted, kind);
        // Posts again only for the first result; without this condition every delivery would queue
        // another post.
        if (results_.size() == 1) SNSManager::getInstance()->sendTwitter("もう一回");
    });
    SNSManager::getInstance()->sendTwitter("一回目");
    host_->deliverPending();
    // The post made inside the handler must not be handled by the delivery that is still running,
    // or a handler that always posts would keep it going forever.
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_TRUE(host_->hasPending());
    host_->deliverPending();
    EXPECT_EQ(results_.size(), 2u);
}

TEST_F(RecordingHostTest, NotificationsAreKeptInTheSaveDirectoryAcrossStarts) {
    LocalNotification* notification = LocalNotification::getInstance();
    // 604800 seconds are seven days, which gives the due time 2026-01-08 12:00:00 expected below.
    notification->show("わんこが待ってるよ！！", 604800, 3);
    notification->show("古い", 10, 1);
    // Uses id 1 again, so it replaces the entry of the line before instead of adding a second one.
    notification->show("げいむが、できるようになったよ！！", 600, 1);
    notification->show("おなかがすいているよ！えさをあげてね！", 100, 2);
    notification->cancel(2);
    // Nothing was shown under id 5: cancelling an unknown id changes nothing.
    notification->cancel(5);

    const std::string path = saveDir_.file("notifications.tsv");
    EXPECT_EQ(host_->notifications().path(), path);
    // Compares the whole file, so the header, the columns and the order are fixed too: id 1 comes
    // before id 3 although 3 was shown first.
    EXPECT_EQ(TempDirectory::read(path),
              "# id\tdue (local time)\tdue (epoch seconds)\ttext\n"
              "1\t2026-01-01 12:10:00\t" +
                  std::to_string(localTime("2026-01-01 12:10:00")) +
                  "\tげいむが、できるようになったよ！！\n"
                  "3\t2026-01-08 12:00:00\t" +
                  std::to_string(localTime("2026-01-08 12:00:00")) + "\tわんこが待ってるよ！！\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    const std::vector<Notification> expected = {
        {1, localTime("2026-01-01 12:10:00"), "げいむが、できるようになったよ！！"},
        {3, localTime("2026-01-08 12:00:00"), "わんこが待ってるよ！！"},
    };
    EXPECT_EQ(host_->notifications().pending(), expected);
    // The list compared above could come from memory; a new host on the same directory has to load
    // it from the file.
    install();
    EXPECT_EQ(host_->notifications().pending(), expected);
}

TEST_F(RecordingHostTest, WithoutASaveDirectoryNotificationsAreKeptInMemory) {
    // An empty directory name turns saving off: the pending list still works, and the path stays
    // empty.
    host_ = std::make_shared<RecordingHost>("");
    StaticMethodBridge::setInstance(host_);
    LocalNotification::getInstance()->show("わん", 5, 3);
    EXPECT_EQ(host_->notifications().pending(),
              (std::vector<Notification>{{3, localTime("2026-01-01 12:00:05"), "わん"}}));
    EXPECT_EQ(host_->notifications().path(), "");
}

}  // namespace
