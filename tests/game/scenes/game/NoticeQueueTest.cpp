// The game screen's notices: the queue and its close chain, the mini-game
// lock and the regaining of plays, the review dialog and the foreground.

#include "engine/scene/Label.h"
#include "tests/game/scenes/game/ActionMenuFixture.h"

namespace {

// Dialogs open 2.0 s after they are asked for; these steps fall either side.
constexpr double kBeforeDialog = 1.9;
// Added to kBeforeDialog it makes 2.1 s, just after the dialog opens. Added to a plain 2.0 it is
// the margin that makes sure the dialog is there.
constexpr double kPastDialog = 0.2;

}  // namespace

// A notice asked for while another is on show is only marked as pending. Closing the first one
// starts the two-second wait afresh, and the tickets are paid when the second notice appears, not
// when it was asked for.
TEST_F(ActionMenuTest, LoginBonusWaitsBehindTheTwitterNoticeAndComesAfterItsClose) {
    store()->saveToSNS_isTwitterPost(false);
    // One second of cool-down is left, so the first tick of the timer ends it and asks for the
    // Twitter notice.
    store()->saveToSNS_twitterPostTime(1);
    ASSERT_NE(openStill(), nullptr);
    game.step(1.1 + 2.1);  // the last second counted, then the notice
    ASSERT_EQ(notices(), std::vector<int>{kTwitterNotice});
    const int tickets = store()->getCurrencyValue();

    store()->saveToCurrencyPointDiarog(true);
    screen->checkToGameTime();
    EXPECT_TRUE(store()->loginBonusDialogPending);
    EXPECT_FALSE(store()->getCurrencyIsDiarogShow());
    // Longer than the two-second delay, so the bonus is really being held back by the open notice
    // and is not just late.
    game.step(3.0);
    EXPECT_EQ(notices(), std::vector<int>{kTwitterNotice});
    EXPECT_EQ(store()->getCurrencyValue(), tickets);

    pressOk(kTwitterNotice, 704, 705);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(contains(game.audioLines(), "playEffect slider_get_pointItem.mp3"));
    game.step(kBeforeDialog);
    EXPECT_TRUE(notices().empty());
    game.step(kPastDialog);
    EXPECT_EQ(notices(), std::vector<int>{kLoginNotice});
    EXPECT_FALSE(store()->loginBonusDialogPending);
    EXPECT_EQ(store()->getCurrencyValue(), tickets + 2000);
    // Node paths are made of tags: the game screen 255, its bars 2, and the ticket label 10 in
    // them. The label must already show the new total without the screen being rebuilt.
    auto* ticketLabel = dynamic_cast<engine::Label*>(game.node("255/2/10"));
    ASSERT_NE(ticketLabel, nullptr);
    // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    EXPECT_EQ(ticketLabel->getString(), " " + std::to_string(tickets + 2000) + " 枚");
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
}

// What holds a notice back is another one on show, not one that is still waiting for its two
// seconds. Neither is showing when the other is asked for, so both appear and both pending marks
// are cleared.
TEST_F(ActionMenuTest, TwoNoticesAskedForWithinTheSameTwoSecondsBothAppear) {
    store()->saveToisMiniGameDiarog(true);
    ASSERT_NE(openStill(), nullptr);
    store()->saveToCurrencyPointDiarog(true);
    store()->miniGameDialogPending = true;
    screen->checkToGameTime();
    game.step(2.0 + kPastDialog);
    EXPECT_EQ(notices(), (std::vector<int>{kMiniGameNotice, kLoginNotice}));
    EXPECT_FALSE(store()->miniGameDialogPending);
    EXPECT_FALSE(store()->loginBonusDialogPending);
}

// Two notices wait behind a third, and each close lets one through: Line first, then Twitter. A
// network becomes allowed again when its own notice shows, not when its cool-down runs out.
TEST_F(ActionMenuTest, PendingShareNoticesBehindTheLoginBonusComeOnePerClose) {
    store()->saveToCurrencyPointDiarog(true);
    ASSERT_NE(openStill(), nullptr);
    game.step(2.0 + kPastDialog);
    ASSERT_EQ(notices(), std::vector<int>{kLoginNotice});

    // Both cool-downs end while the login bonus shows.
    store()->saveToSNS_isLinePost(false);
    store()->saveToSNS_linePostTime(1);
    store()->saveToSNS_isTwitterPost(false);
    store()->saveToSNS_twitterPostTime(1);
    // The cool-downs were stored after the screen had opened, so its timer is started on them by
    // hand.
    screen->updateSnsTimer();
    game.step(1.1);
    EXPECT_TRUE(store()->lineDialogPending);
    EXPECT_TRUE(store()->twitterDialogPending);
    // Both counters are already back at their full length, 3 hours and 1 hour, although the
    // notices have not been shown. A full counter therefore does not mean that a post has just
    // been made.
    EXPECT_EQ(store()->getSNS_lineTime(), 10800);
    EXPECT_EQ(store()->getSNS_twitterTime(), 3600);
    game.step(3.0);
    EXPECT_EQ(notices(), std::vector<int>{kLoginNotice});

    pressOk(kLoginNotice, 500, 501);
    game.step(2.0 + kPastDialog);
    EXPECT_EQ(notices(), std::vector<int>{kLineNotice});
    EXPECT_TRUE(store()->getIsSNS_linePost());
    // Twitter stays locked while its notice is pending; unlocking both on the first close would
    // free it without telling the player.
    EXPECT_FALSE(store()->getIsSNS_twitterPost());
    EXPECT_TRUE(store()->twitterDialogPending);

    pressOk(kLineNotice, 702, 703);
    game.step(2.0 + kPastDialog);
    EXPECT_EQ(notices(), std::vector<int>{kTwitterNotice});
    EXPECT_TRUE(store()->getIsSNS_twitterPost());
    EXPECT_FALSE(store()->twitterDialogPending);

    pressOk(kTwitterNotice, 704, 705);
    // With nothing pending the last close ends the chain, and no notice returns after the usual
    // delay.
    game.step(3.0);
    EXPECT_TRUE(notices().empty());
}

// Goes through codes 1 to 5. Each notice has its own layer, panel and button tags; the button's
// tag is what tells on closing which layer to remove, so the three belong together.
TEST_F(ActionMenuTest, NoticesHaveTheirTagsTextsAndLayout) {
    struct Case {
        int code;
        int layer, panel, button;
        const char* text;
    };
    for (const Case& c : {Case{1, 900, 400, 401, "げいむができる\nようになったよ"},
                          Case{2, 950, 500, 501, "ログインボーナスで"},
                          Case{3, 925, 702, 703, "Lineの投稿ができる\nようになったよ!!"},
                          Case{4, 926, 704, 705, "Twitterの投稿ができる\nようになったよ!!"},
                          Case{5, 927, 706, 707, "FaceBookの投稿ができる\nようになったよ!!"}}) {
        SCOPED_TRACE(c.code);
        // The mini-game notice clears this flag when it shows, so it is set again before each new
        // screen.
        store()->saveToisMiniGameDiarog(true);
        ASSERT_NE(openStill(), nullptr);
        screen->showDialogOder(c.code);
        game.step(2.0 + kPastDialog);
        engine::Node* layer = screen->getChildByTag(c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), 10);
        // In a path "#0" and "#1" pick a child by its position instead of its tag: the panel holds
        // the text first and then the parent of the button.
        auto* text = dynamic_cast<engine::Label*>(
            game.node("255/" + std::to_string(c.layer) + "/" + std::to_string(c.panel) + "/#0"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_NE(game.node("255/" + std::to_string(c.layer) + "/" + std::to_string(c.panel) + "/#1/" +
                            std::to_string(c.button)),
                  nullptr);
        // No blocker: the rest of the screen stays usable.
        EXPECT_EQ(screen->getChildByTag(111), nullptr);
        EXPECT_TRUE(game.screenshot("actionmenu-notice" + std::to_string(c.code) + ".png"));
        // The layer must be gone straight after the press, with no frame stepped in between.
        pressOk(c.layer, c.panel, c.button);
        EXPECT_EQ(screen->getChildByTag(c.layer), nullptr);
    }
}

TEST_F(ActionMenuTest, UnknownDialogCodesAndButtonsChangeNothing) {
    ASSERT_NE(openStill(), nullptr);
    // Codes on both sides of the valid range 1 to 5, and a negative one; none may open a notice,
    // even after the delay.
    for (int code : {0, 6, -1}) screen->showDialogOder(code);
    game.step(2.0 + kPastDialog);
    EXPECT_TRUE(notices().empty());

    // A button of no notice removes nothing and goes on with the chain; a
    // pending notice that finds another one showing stays pending.
    screen->showDialogOder(2);
    game.step(2.0 + kPastDialog);
    store()->twitterDialogPending = true;
    // Never added to the screen. It serves as the sender, whose tag removeTestImage() goes by to
    // find the notice to close.
    engine::Node stray;
    stray.setTag(12345);
    screen->removeTestImage(&stray);
    // Long enough for the chain to have tried the Twitter notice. It found the login bonus still
    // open, so a later close has to bring it up.
    game.step(2.0 + kPastDialog);
    EXPECT_EQ(notices(), std::vector<int>{kLoginNotice});
    EXPECT_TRUE(store()->twitterDialogPending);
    pressOk(kLoginNotice, 500, 501);
    game.step(2.0 + kPastDialog);
    EXPECT_EQ(notices(), std::vector<int>{kTwitterNotice});
}

// The end of the lock and its opening are two separate moments. The counter runs out at 2.0 s and
// is set back to 600 at once, but the game stays locked until the notice appears at 4.0 s.
TEST_F(ActionMenuTest, MiniGameLockedWithTwoSecondsLeftOpensOnlyWhenItsNoticeShows) {
    store()->saveToisMiniGame(false);
    store()->saveToMiniGameTime(2);
    store()->saveToisMiniGameDiarog(true);
    ASSERT_NE(openStill(), nullptr);
    EXPECT_TRUE(itemShows("255/3/5/1", "game_iconOff.png"));
    game.step(1.1);
    EXPECT_EQ(store()->getMiniGameTime(), 1);
    game.step(1.0);
    // Back to the full 600 while still locked: the lock flag, not the counter, tells whether the
    // game can be played.
    EXPECT_EQ(store()->getMiniGameTime(), 600);
    EXPECT_FALSE(store()->getIsMiniGame());
    // The second tick came at 2.0 s, a tenth before this point, so the notice is due at 4.0 s.
    game.step(kBeforeDialog - 0.1);
    EXPECT_FALSE(showing(kMiniGameNotice));
    EXPECT_FALSE(store()->getIsMiniGame());
    // Now at 4.2 s. The notice, the unlocking, the ten plays and the new button picture all come
    // together.
    game.step(kPastDialog + 0.1);
    EXPECT_TRUE(showing(kMiniGameNotice));
    EXPECT_TRUE(store()->getIsMiniGame());
    EXPECT_EQ(store()->getMiniGameCount(), 10);
    EXPECT_FALSE(store()->getIsMiniGameDiarog());
    EXPECT_TRUE(itemShows("255/3/5/1", "game_icon.png"));
    // The lock no longer counts.
    game.step(3.0);
    EXPECT_EQ(store()->getMiniGameTime(), 600);
}

// The regain timer's ticks are driven by hand here, so the counted seconds
// are exact; the scheduler's own one-second timing is the engine's.
TEST_F(ActionMenuTest, RegainingFromSevenPlaysAddsOneEveryMinuteUpToTen) {
    // Three plays are missing and no regain time is counted yet, so opening the screen must start
    // the regain timer by itself.
    store()->saveToMiniGameCount(7);
    store()->saveToGameCountUpTime(0);
    ASSERT_NE(openStill(), nullptr);
    EXPECT_TRUE(screen->isScheduled(&GameScene::updateMiniGameCountUpTimer));
    screen->unschedule(&GameScene::updateMiniGameCountUpTimer);
    struct Step {
        int seconds;  // counted so far
        int plays;
        int stored;  // "MiniGameCountup"
    };
    int counted = 0;
    // Seven plays need three minutes: one comes at 60, 120 and 180 seconds, and a second earlier
    // nothing has changed. The stored seconds run on across the minutes and fall back to 0 when
    // the tenth play is in.
    for (const Step& s : {Step{59, 7, 59}, Step{60, 8, 60}, Step{119, 8, 119}, Step{120, 9, 120},
                          Step{179, 9, 179}, Step{180, 10, 0}}) {
        SCOPED_TRACE(s.seconds);
        // The counter is kept between the steps, so each step adds just the ticks still missing:
        // 59, 1, 59, 1 and so on.
        for (; counted < s.seconds; ++counted) screen->updateMiniGameCountUpTimer(1.0f);
        EXPECT_EQ(store()->getMiniGameCount(), s.plays);
        EXPECT_EQ(store()->getMiniGameCountUpTime(), s.stored);
    }
    EXPECT_TRUE(store()->getIsMiniGame());
    EXPECT_EQ(screen->getRegainSeconds(), 0);
    EXPECT_FALSE(screen->isScheduled(&GameScene::updateMiniGameCountUpTimer));
}

// The second way for a regain to end. At 599 seconds the plays are still 2; the tick to 600 fills
// them straight to 10, because ten minutes are worth ten plays at one a minute, whatever the
// stored count says.
TEST_F(ActionMenuTest, RegainingEndsAfterSixHundredCountedSecondsWhateverTheCount) {
    store()->saveToMiniGameCount(2);
    store()->saveToGameCountUpTime(598);
    ASSERT_NE(openStill(), nullptr);
    screen->unschedule(&GameScene::updateMiniGameCountUpTimer);
    screen->updateMiniGameCountUpTimer(1.0f);
    EXPECT_EQ(store()->getMiniGameCountUpTime(), 599);
    EXPECT_EQ(store()->getMiniGameCount(), 2);
    screen->updateMiniGameCountUpTimer(1.0f);
    EXPECT_EQ(store()->getMiniGameCount(), 10);
    EXPECT_EQ(store()->getMiniGameCountUpTime(), 0);
    EXPECT_FALSE(screen->isScheduled(&GameScene::updateMiniGameCountUpTimer));
}

TEST_F(ActionMenuTest, ForegroundReReadsARegainThatWentOnWhileAway) {
    store()->saveToMiniGameCount(9);
    store()->saveToGameCountUpTime(100);
    ASSERT_NE(openStill(), nullptr);
    // The screen keeps its own copy of the counted seconds. A change in the store does not reach
    // it until checkToGameTime() reads it again.
    EXPECT_EQ(screen->getRegainSeconds(), 100);
    store()->saveToGameCountUpTime(300);
    screen->checkToGameTime();
    EXPECT_EQ(screen->getRegainSeconds(), 300);
    // Plays all back while away with no regain pending: the timer stops.
    store()->saveToMiniGameCount(10);
    // With the plays full and this flag off there is nothing left to regain, so the check must
    // stop the timer and clear the stored seconds, here 300.
    store()->saveToGameCountUpBackgroundFlug(false);
    screen->checkToGameTime();
    EXPECT_FALSE(screen->isScheduled(&GameScene::updateMiniGameCountUpTimer));
    EXPECT_EQ(store()->getMiniGameCountUpTime(), 0);
}

TEST_F(ActionMenuTest, StoreReviewIsThankedWithFiveHundredTicketsAndTheDialogClosesItself) {
    // Must be set before the screen opens, since the two-second wait for the dialog is measured
    // from the opening.
    game.host()->setTapToReview(true);
    ASSERT_NE(openStill(), nullptr);
    const int tickets = store()->getCurrencyValue();
    game.step(kBeforeDialog);
    EXPECT_FALSE(showing(940));
    game.step(kPastDialog);
    ASSERT_TRUE(showing(940));
    // The tickets are paid when the dialog appears. No button is pressed in this test: the dialog
    // goes away by itself.
    EXPECT_EQ(store()->getCurrencyValue(), tickets + 500);
    engine::Node* panel = game.node("255/940/520");
    ASSERT_NE(panel, nullptr);
    auto* text = dynamic_cast<engine::Label*>(game.node("255/940/520/#0"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "レビューありがとう！");
    game.step(1.4);  // popped in: 0.3 + 0.5 + 0.5 s
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_TRUE(game.screenshot("actionmenu-review.png"));
    // Counted from the opening: the dialog comes at 2.0 s, is fully grown at 3.3 s, waits until
    // 5.3 s, and is gone by about 6.1 s. The steps add up to 6.5 s.
    game.step(2.0 + 0.3 + 0.5 + 0.2);  // the wait, the shrink, the removal
    EXPECT_FALSE(showing(940));
    EXPECT_FALSE(screen->getReviewFlag());
}

// The refresh is put off, not done in the call: the bars still read 50 straight afterwards and
// take the 20 from the store once frames have run.
TEST_F(ActionMenuTest, ForegroundRefreshesTheBarsOnTheNextFrame) {
    setSatiety(50);
    ASSERT_NE(openStill(), nullptr);
    ASSERT_EQ(screen->getProgressLayer()->getSatiety(), 50);
    setSatiety(20);
    screen->updateEpProgressBarForground(0);
    EXPECT_EQ(screen->getProgressLayer()->getSatiety(), 50);
    game.step(2.0 / 60);
    EXPECT_EQ(screen->getProgressLayer()->getSatiety(), 20);
    EXPECT_EQ(screen->getProgressLayer()->getSatietyText(), "20/100");
}

// Throwing the food starts the fetch tick. Coming to the foreground meanwhile must leave it
// scheduled, or the food on the screen would no longer be followed.
TEST_F(ActionMenuTest, ForegroundWithAFoodOnTheScreenRestartsTheFetchTick) {
    ASSERT_NE(openStill(), nullptr);
    screen->giveFoodRandAnimation(6);
    ASSERT_TRUE(screen->isFetchTickScheduled());
    screen->updateEpProgressBarForground(0);
    EXPECT_TRUE(screen->isFetchTickScheduled());
}

// With the game locked, its button opens the wait notice on a blocker inside the action menu.
// Going to the background removes blocker and notice together, and silently, unlike a press on OK.
TEST_F(ActionMenuTest, GoingToTheBackgroundTakesTheMenuNoticeAway) {
    store()->saveToisMiniGame(false);
    store()->saveToMiniGameTime(300);
    ASSERT_NE(openStill(), nullptr);
    ASSERT_TRUE(game.press("255/3/5/1")) << game.lastError();
    ASSERT_NE(game.node("255/3/111/100/400"), nullptr);
    // Drops the click of the press above, which would otherwise be taken for a sound made on going
    // to the background.
    game.audioLines();
    game.background();
    EXPECT_EQ(game.node("255/3/111"), nullptr);
    EXPECT_FALSE(contains(game.audioLines(), "sound.mp3"));
}
