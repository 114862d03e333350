// The action menu's shares, cool-downs, wait notices, promotion buttons and
// the video offer; the gold gym ticket's effect on the game screen.

#include <algorithm>

#include "game/bridge/NativeSendResult.h"
#include "game/model/DogSlot.h"
#include "game/model/ShareKindInfo.h"
#include "tests/game/scenes/game/ActionMenuFixture.h"

namespace {

// The stored state of a share kind and the screen's counter of it.
struct ShareState {
    // The stored state comes in two parts, this flag and the seconds below; the screen counts in a
    // field of its own, which must stay equal to the stored seconds.
    bool allowed;
    int stored;
    int counting;
};

// The store is read through the member function pointers that ShareKindInfo holds for the kind.
// The screen's counter is picked by hand: kind 5 is Line and any other kind is read as Twitter, so
// pass 5 or 6.
ShareState stateOf(int kind, const GameScene* screen) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const ShareKindInfo* share = ShareKindInfo::forKind(kind);
    const int counting = kind == 5 ? screen->getLineSeconds() : screen->getTwitterSeconds();
    return {(store->*share->isAllowed)(), (store->*share->time)(), counting};
}

}  // namespace

// One post of a share kind, with the satiety around it. The cool-down is in seconds: 10800 is
// three hours for Line, 3600 one hour for Twitter.
struct ShareCase {
    int kind;
    int satiety;  // satiety and provisional satiety before the post
    int stored;   // both after it
    int cooldown;
    const char* method;  // the host call that posts
};

void PrintTo(const ShareCase& c, std::ostream* out) {
    *out << "kind " << c.kind << " from " << c.satiety;
}

class ShareTest : public ActionMenuTest, public ::testing::WithParamInterface<ShareCase> {};

// Follows one press through the host call, the store, the bars, the button's colour and both
// cool-down counters, then lets time run to see that the bars' countdown does not write the old
// value back.
TEST_P(ShareTest, PostLowersTheSatietyGreysTheButtonAndCountsItsCoolDown) {
    const ShareCase& c = GetParam();
    setSatiety(c.satiety);
    ASSERT_NE(open(), nullptr);  // the bars' countdown runs
    ASSERT_TRUE(isWhite(buttonColour(c.kind)));
    // Takes away the calls made on opening, so that the post can be counted exactly.
    game.hostLines();

    ASSERT_TRUE(game.press("255/3/3/" + std::to_string(c.kind))) << game.lastError();
    game.step(1.0 / 60);  // a Twitter result comes on the next frame
    EXPECT_EQ(countCalls(game.hostLines(), c.method), 1);
    // The store may go below zero: a Line post at 20 leaves -10. Only the bars stop at 0, so the
    // two are compared with different numbers.
    EXPECT_EQ(store()->getSatietyValue(), c.stored);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), c.stored);
    // The bars show the post at once; they stop at 0.
    const int shown = std::max(c.stored, 0);
    EXPECT_EQ(screen->getProgressLayer()->getProvisional(), shown);
    EXPECT_EQ(screen->getProgressLayer()->getSatiety(), shown);
    EXPECT_TRUE(isGrey(buttonColour(c.kind)));
    ShareState state = stateOf(c.kind, screen);
    EXPECT_FALSE(state.allowed);
    EXPECT_EQ(state.counting, c.cooldown);

    // The countdown goes on from the lowered value, not from the old bar.
    game.step(screen->getProgressLayer()->getCountdownInterval() + 0.1);
    EXPECT_LE(store()->getSatietyValue(), shown);
    state = stateOf(c.kind, screen);
    EXPECT_LT(state.stored, c.cooldown);
    // The screen and the store must count the same seconds, or the cool-down would jump when the
    // screen is opened again.
    EXPECT_EQ(state.stored, state.counting);
}

// A Line post costs 30 and a Twitter post 100: 20 gives -10, 60 gives 30, and for Twitter 60 gives
// -40 and 100 gives exactly 0. For both networks one case ends below zero and one does not.
INSTANTIATE_TEST_SUITE_P(Shares, ShareTest,
                         ::testing::Values(ShareCase{5, 20, -10, 10800, "sendLine"},
                                           ShareCase{5, 60, 30, 10800, "sendLine"},
                                           ShareCase{6, 60, -40, 3600, "sendTwitter"},
                                           ShareCase{6, 100, 0, 3600, "sendTwitter"}));

TEST_F(ActionMenuTest, ShareTextIsOneOfTheTwentyForTheNetworkAndTheEventIsSent) {
    setSatiety(50);
    ASSERT_NE(openStill(), nullptr);
    game.hostLines();
    ASSERT_TRUE(game.press("255/3/3/6")) << game.lastError();
    const std::vector<std::string> host = game.hostLines();
    // Guards the indexes below. The order matters too: the event goes out first, then the check
    // for a connection, and then the post.
    ASSERT_GE(host.size(), 3u);
    EXPECT_EQ(host[0], "sendEvent \"ゲーム画面\" \"ゲーム_「twitter」ボタン\"");
    EXPECT_EQ(host[1], "isCheckOnlineOrOffline");
    // The text is picked at random, so the call is compared with all twenty texts of this network;
    // a match with any one of them will do.
    bool known = false;
    for (int i = 0; i < 20; ++i)
        known = known || host[2] == "sendTwitter \"" + store()->setSnsText(i, 1) + "\"";
    EXPECT_TRUE(known) << host[2];
}

// Three posts that must not count: one the host reports as failed, a failure reported by the
// callback itself, and one made while the satiety is already 0. None may lower the satiety or
// start a cool-down.
TEST_F(ActionMenuTest, FailedTwitterPostAndAPostWithAnEmptyDogChangeNothing) {
    setSatiety(50);
    ASSERT_NE(openStill(), nullptr);
    game.host()->setTwitterPostResult(false);
    ASSERT_TRUE(game.press("255/3/3/6")) << game.lastError();
    // The result arrives on a later frame, so time has to pass before it means anything that
    // nothing changed.
    game.step(0.1);
    EXPECT_EQ(store()->getSatietyValue(), 50);
    EXPECT_TRUE(store()->getIsSNS_twitterPost());

    // The host's callback itself, as the phone calls it.
    Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult(nullptr, nullptr, JNI_FALSE);
    EXPECT_EQ(store()->getSatietyValue(), 50);

    // With a satiety of 0 the post still goes out to the host, but it costs nothing, starts no
    // cool-down and leaves the button white.
    setSatiety(0);
    game.hostLines();
    ASSERT_TRUE(game.press("255/3/3/5")) << game.lastError();
    EXPECT_EQ(countCalls(game.hostLines(), "sendLine"), 1);
    EXPECT_EQ(store()->getSatietyValue(), 0);
    EXPECT_TRUE(store()->getIsSNS_linePost());
    EXPECT_TRUE(isWhite(buttonColour(5)));
}

// Calls the host's callback with no press before it. The effect is there without stepping a frame:
// 70 less 100 gives -30, the button turns grey and the hour starts.
TEST_F(ActionMenuTest, TwitterResultFromTheHostReachesTheScreenOnShow) {
    setSatiety(70);
    ASSERT_NE(openStill(), nullptr);
    Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult(nullptr, nullptr, JNI_TRUE);
    EXPECT_EQ(store()->getSatietyValue(), -30);
    EXPECT_FALSE(store()->getIsSNS_twitterPost());
    EXPECT_TRUE(isGrey(buttonColour(6)));
    EXPECT_EQ(screen->getTwitterSeconds(), 3600);
}

TEST_F(ActionMenuTest, SharePressWhileFoodFliesIsIgnored) {
    setSatiety(50);
    ASSERT_NE(openStill(), nullptr);
    // Clearing this flag is enough to block the menu; no food has to be thrown. The press then
    // does nothing at all: no event, no post and no wait notice.
    store()->isFeedingIdle = false;
    game.hostLines();
    ASSERT_TRUE(game.press("255/3/3/5")) << game.lastError();
    EXPECT_TRUE(game.hostLines().empty());
    EXPECT_EQ(store()->getSatietyValue(), 50);
    EXPECT_EQ(game.node("255/3/111"), nullptr);
}

TEST_F(ActionMenuTest, ShareDuringItsCoolDownShowsTheWaitNotice) {
    store()->saveToSNS_isLinePost(false);
    // One second short of two hours: the whole minutes are 119, as the text expects, since the
    // rest is cut off and not rounded up.
    store()->saveToSNS_linePostTime(7199);
    setSatiety(50);
    ASSERT_NE(openStill(), nullptr);
    EXPECT_TRUE(isGrey(buttonColour(5)));
    game.hostLines();
    game.audioLines();
    ASSERT_TRUE(game.press("255/3/3/5")) << game.lastError();
    EXPECT_EQ(countCalls(game.hostLines(), "sendLine"), 0);
    EXPECT_EQ(store()->getSatietyValue(), 50);
    EXPECT_EQ(waitNoticeText(700), "Lineの投稿が再開で\nきるまであと119分だよ!");
    EXPECT_NE(game.node("255/3/111/100/700/#1/701"), nullptr);
    EXPECT_EQ(countCalls(game.audioLines(), "playEffect sound.mp3"), 1);

    // The blocker holds the rest of the screen; OK takes it all away.
    ASSERT_TRUE(game.press("255/3/3/6")) << game.lastError();
    EXPECT_FALSE(store()->getIsSNS_linePost());
    EXPECT_EQ(countCalls(game.hostLines(), "sendTwitter"), 0);
    ASSERT_TRUE(game.press("255/3/111/100/700/#1/701")) << game.lastError();
    EXPECT_EQ(game.node("255/3/111"), nullptr);
    // The earlier read emptied the list, so this one click belongs to OK; the blocked press in
    // between made no sound.
    EXPECT_EQ(countCalls(game.audioLines(), "playEffect sound.mp3"), 1);
}

// Seconds are divided by 60 and the rest dropped, with 1 as the least: 121 gives 2 and 119 gives
// 1, while 59, 0 and -30 would give less than one minute and are raised to 1.
TEST_F(ActionMenuTest, WaitTextsShowWholeMinutesAndAtLeastOne) {
    struct Case {
        int kind;  // 0: the mini game
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{5, 59, "Lineの投稿が再開で\nきるまであと1分だよ!"},
                          Case{6, 0, "Twitterの投稿が再開で\nきるまであと1分だよ!"},
                          Case{6, -30, "Twitterの投稿が再開で\nきるまであと1分だよ!"},
                          Case{6, 3600, "Twitterの投稿が再開で\nきるまであと60分だよ!"},
                          Case{7, 121, "FaceBookの投稿が再開で\nきるまであと2分だよ!"},
                          Case{0, 600, "げいむが再開で\nきるまであと10分だよ!"},
                          Case{0, 119, "げいむが再開で\nきるまであと1分だよ!"},
                          Case{0, 0, "げいむが再開で\nきるまであと1分だよ!"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.kind ? ActionChangeLayer::shareWaitText(c.kind, c.seconds)
                         : ActionChangeLayer::miniGameWaitText(c.seconds),
                  c.text);
    }
    // A kind without a share gives an empty text, not the text of some other network.
    EXPECT_EQ(ActionChangeLayer::shareWaitText(8, 60), "");
}

// The locked button must stop before its usual work: the notice's own showAidImage is the single
// host call, with no sendEvent ahead of it.
TEST_F(ActionMenuTest, LockedGameButtonShowsTheWaitNoticeWithoutEventOrSceneChange) {
    store()->saveToisMiniGame(false);
    store()->saveToMiniGameTime(600);
    ASSERT_NE(openStill(), nullptr);
    game.hostLines();
    ASSERT_TRUE(game.press("255/3/5/1")) << game.lastError();
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{"showAidImage"});
    EXPECT_EQ(waitNoticeText(400), "げいむが再開で\nきるまであと10分だよ!");
    // Gives a scene change time to happen, so that finding the same screen afterwards means none
    // was started.
    game.step(1.0);
    EXPECT_EQ(game.node("255"), screen);
    ASSERT_TRUE(game.press("255/3/111/100/400/#1/401")) << game.lastError();
    EXPECT_EQ(game.node("255/3/111"), nullptr);
}

// The two arrows look and act alike: both are off without an extra dog, and either extra dog turns
// both on.
TEST_F(ActionMenuTest, ArrowsAnswerOnlyWithAnExtraDog) {
    struct Case {
        bool second, third;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{false, false, "btn_left_off.png", "btb_right_off.png"},
                          Case{true, false, "btn_left.png", "btb_right.png"},
                          Case{false, true, "btn_left.png", "btb_right.png"}}) {
        SCOPED_TRACE(c.left);
        store()->saveToBuyDogPlayer(c.second, 1);
        store()->saveToBuyDogPlayer(c.third, 2);
        // The round before may have switched to another dog, so each one starts from slot 0 again.
        store()->saveToBackScreen(0);
        ASSERT_NE(openStill(), nullptr);
        EXPECT_TRUE(itemShows("255/3/3/0", c.left));
        EXPECT_TRUE(itemShows("255/3/3/1", c.right));
        const bool enabled = c.second || c.third;
        EXPECT_EQ(shareMenuItem(0)->isEnabled(), enabled);
        EXPECT_EQ(shareMenuItem(1)->isEnabled(), enabled);
        game.press("255/3/3/1");
        if (enabled) {
            // Both arrows wait for the switch to finish.
            EXPECT_FALSE(shareMenuItem(0)->isEnabled());
            EXPECT_FALSE(shareMenuItem(1)->isEnabled());
            // Just over the time of the switch; the arrows answer again once the new dog is in
            // place.
            game.step(1.1);
            EXPECT_TRUE(shareMenuItem(0)->isEnabled());
            EXPECT_NE(store()->getBackScreen(), 0);
        } else {
            EXPECT_EQ(store()->getBackScreen(), 0);
        }
    }
}

// Each button must send its event first and then call one offer. The whole list is compared, so an
// additional host call would fail the test as well. All four presses happen on the same screen,
// which shows that no offer blocks the next.
TEST_F(ActionMenuTest, PromotionButtonsCallTheirHostOffers) {
    struct Case {
        const char* path;
        const char* label;
        const char* call;
    };
    ASSERT_NE(openStill(), nullptr);
    for (const Case& c :
         {Case{"255/3/11/9", "ゲーム_「楓丸あっぷす」ボタン", "showSelfAd"},
          Case{"255/3/11/10", "おすすめアプリ_「色々見ている間に」ボタン", "showAppliPromotion"},
          Case{"255/3/3/8", "おすすめアプリ_「落として遊ぶと」ボタン", "showAdcrops"},
          Case{"255/3/3/12", "おすすめアプリ_「動画試聴で空腹に」ボタン", "showTapJoy"}}) {
        SCOPED_TRACE(c.call);
        game.hostLines();
        ASSERT_TRUE(game.press(c.path)) << game.lastError();
        EXPECT_EQ(
            game.hostLines(),
            (std::vector<std::string>{std::string("sendEvent \"ゲーム画面\" \"") + c.label + "\"", c.call}));
    }
}

// One watched video: the dog on show, the status the host reports, the satiety before and after,
// and whether the background music is started again.
struct VideoCase {
    int slot;
    int status;
    int satiety;
    int stored;
    bool musicRestarts;
};

void PrintTo(const VideoCase& c, std::ostream* out) {
    *out << "slot " << c.slot << " status " << c.status << " satiety " << c.satiety;
}

class VideoOfferTest : public ActionMenuTest, public ::testing::WithParamInterface<VideoCase> {};

// The press starts a poll that asks the host for its status once a second. When a rewarding status
// comes, the satiety of the dog on show drops, the status is set back at the host, and the poll
// stops until the next press.
TEST_P(VideoOfferTest, WatchedVideoLowersTheSatietyOfTheDogOnShow) {
    const VideoCase& c = GetParam();
    // Without this purchase a stored slot 1 would fall back to the first dog, and the cases for
    // the second dog would test the wrong one.
    store()->saveToBuyDogPlayer(true, 1);
    store()->saveToBackScreen(c.slot);
    // Holds pointers to the store's functions for one dog, so the same lines read and write
    // whichever slot the case names.
    const DogSlot& ops = DogSlot::all()[c.slot];
    (store()->*ops.saveSatiety)(c.satiety);
    (store()->*ops.saveProvisional)(c.satiety);
    ASSERT_NE(openStill(), nullptr);
    ASSERT_TRUE(game.press("255/3/3/12")) << game.lastError();
    game.step(2.5);  // two polls see nothing
    EXPECT_EQ((store()->*ops.satiety)(), c.satiety);

    game.host()->setTapJoyStatus(c.status);
    game.hostLines();
    game.audioLines();
    // The next poll comes at 3.0 s and the clock now reaches 3.5 s, so exactly one poll sees the
    // status.
    game.step(1.0);
    EXPECT_EQ((store()->*ops.satiety)(), c.stored);
    EXPECT_EQ((store()->*ops.provisional)(), c.stored);
    EXPECT_EQ(screen->getProgressLayer()->getProvisional(), std::max(c.stored, 0));
    const std::vector<std::string> host = game.hostLines();
    // Setting the status back just once is what keeps a single video from being rewarded again by
    // the next poll.
    EXPECT_EQ(countCalls(host, "setTapJoySt"), 1);
    EXPECT_EQ(contains(game.audioLines(), "playBackgroundMusic"), c.musicRestarts);
    EXPECT_EQ(screen->getAdRewardStatus(), 0);

    // The status was consumed: the poll has stopped and a new press waits
    // for a new video.
    game.step(3.0);
    EXPECT_EQ(countCalls(game.hostLines(), "getTapJoySt"), 0);
    ASSERT_TRUE(game.press("255/3/3/12")) << game.lastError();
    game.step(2.5);
    // The second press polls again, but finds the status already used up, so the satiety stays
    // where the first reward left it.
    EXPECT_EQ((store()->*ops.satiety)(), c.stored);
}

// For the first dog status 4 empties the satiety and status 2 takes 5, so 70 gives 65. For the
// second dog status 4 takes just 5, even below zero: 3 gives -2. A satiety of 0 stays 0. The music
// starts again for the first dog alone, even when there was nothing to take.
INSTANTIATE_TEST_SUITE_P(VideoOffer, VideoOfferTest,
                         ::testing::Values(VideoCase{0, 4, 70, 0, true}, VideoCase{0, 2, 70, 65, true},
                                           VideoCase{0, 4, 0, 0, true}, VideoCase{1, 4, 70, 65, false},
                                           VideoCase{1, 4, 3, -2, false}, VideoCase{1, 2, 0, 0, false}));

// Status 1 brings no reward, so nothing but the limit ends the poll. The 120 s stepped here would
// be enough for about 120 calls at one a second.
TEST_F(ActionMenuTest, VideoOfferPollStopsAfterAHundredAndOneCalls) {
    ASSERT_NE(openStill(), nullptr);
    game.host()->setTapJoyStatus(1);
    ASSERT_TRUE(game.press("255/3/3/12")) << game.lastError();
    game.hostLines();
    game.step(50.0);
    // A second press keeps the one poll running.
    ASSERT_TRUE(game.press("255/3/3/12")) << game.lastError();
    // Had the second press started a second poll, or begun the count again, more than 101 calls
    // would have been made by now.
    game.step(70.0);
    EXPECT_EQ(countCalls(game.hostLines(), "getTapJoySt"), 101);
}

TEST_F(ActionMenuTest, GymTicketEmptiesTheDogOnShowAndTheBarsShowItAtOnce) {
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        // Both dogs are bought before a slot is stored, since a slot whose dog is not owned falls
        // back to the first.
        store()->saveToBuyDogPlayer(true, 1);
        store()->saveToBuyDogPlayer(true, 2);
        store()->saveToBackScreen(slot);
        const DogSlot& ops = DogSlot::all()[slot];
        (store()->*ops.saveSatiety)(80);
        (store()->*ops.saveProvisional)(90);
        ASSERT_NE(openStill(), nullptr);
        game.audioLines();
        // No frame is stepped after this call: the store, the bars and their text must all read 0
        // when it returns. The two values start apart, at 80 and 90, so both have to be cleared.
        screen->presentGimTicketUpdateProgress();
        EXPECT_EQ((store()->*ops.satiety)(), 0);
        EXPECT_EQ((store()->*ops.provisional)(), 0);
        EXPECT_EQ(screen->getProgressLayer()->getSatiety(), 0);
        EXPECT_EQ(screen->getProgressLayer()->getProvisional(), 0);
        EXPECT_EQ(screen->getProgressLayer()->getSatietyText(), "0/100");
        EXPECT_TRUE(contains(game.audioLines(), "playEffect gimTicketItem_On.mp3"));
    }
}

// The cool-down ends in two stages. At 2.0 s the counter runs out and returns to 10800, with the
// button still grey; at 4.0 s the notice shows, and with it posting is allowed and the button
// turns white.
TEST_F(ActionMenuTest, ShareCoolDownEndsInItsNoticeWhichWhitensTheButton) {
    store()->saveToSNS_isLinePost(false);
    store()->saveToSNS_linePostTime(2);
    ASSERT_NE(openStill(), nullptr);
    game.step(2.1);
    EXPECT_FALSE(showing(kLineNotice));
    EXPECT_EQ(store()->getSNS_lineTime(), 10800);
    EXPECT_FALSE(store()->getIsSNS_linePost());
    EXPECT_TRUE(isGrey(buttonColour(5)));
    // The clock is now at 4.2 s, past the two-second delay that began when the counter ran out.
    game.step(2.1);
    EXPECT_TRUE(showing(kLineNotice));
    EXPECT_TRUE(store()->getIsSNS_linePost());
    EXPECT_TRUE(isWhite(buttonColour(5)));
    // No countdown runs any more.
    game.step(3.0);
    EXPECT_EQ(store()->getSNS_lineTime(), 10800);
}
