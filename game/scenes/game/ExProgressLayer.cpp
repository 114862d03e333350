/*
 * Shows the selected dog's evolution and satiety as bars with texts, along with the ticket count,
 * and lowers the satiety as time passes. The children are built when the layer enters the stage
 * without them and are found again by tag; the update methods refill the bars from the store. A
 * scheduled countdown lowers a hidden provisional bar first and then the shown satiety bar, saving
 * whole numbers while the bars keep the fractions. The texts are made from fields that the
 * percentage getters fill, so the getter has to run before its text is built.
 */
#include "game/scenes/game/ExProgressLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/model/DogSlot.h"
#include "game/model/UserDefalutUtil.h"

namespace {

constexpr const char* kFont = "nukamiso";
constexpr engine::Color3B kBlack{0, 0, 0};
// At this level the bars are shown full with fixed texts, and the stored experience and satiety
// are not read for them.
constexpr int kMaxLevel = 8;
constexpr int kMillionTickets = 1000000;

UserDefalutUtil* store() {
    return UserDefalutUtil::getInstance();
}

// The stored level of a slot; 0 for a slot that does not exist.
int levelOf(int slot) {
    const DogSlot* ops = DogSlot::find(slot);
    return ops ? (store()->*ops->level)() : 0;
}

// The evolution and satiety tables are looked up by the level written as text.
std::string levelKey(int slot) {
    return store()->convertToStringFromInteger(levelOf(slot));
}

// Reads one of the slot's values and its level's entry of a table into the
// fields given; the value as a percentage of the entry. Nothing for a slot
// that does not exist.
float readPercent(int slot, int (UserDefalutUtil::*DogSlot::*getter)(),
                  int (UserDefalutUtil::*table)(std::string), int* value, int* scale) {
    // Two steps of indirection: getter picks a field of the slot's entry, and that field points to
    // the store method to call. For an unknown slot, value and scale keep their last reading.
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return 0;
    *value = (store()->*(ops->*getter))();
    *scale = (store()->*table)(levelKey(slot));
    // Divided as floats, so 30 of 120 gives 25; whole numbers would give 0.
    return static_cast<float>(*value) / static_cast<float>(*scale) * 100.0f;
}

std::string outOf(int value, int total) {
    // Two ints of up to 11 characters, the slash and the end mark need 24 bytes, so 32 always
    // suffice.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", value, total);
    return text;
}

std::string ticketTextFor(int tickets) {
    // Only this exact count goes without the leading space; 999999 still gives " 999999 枚".
    if (tickets == kMillionTickets) return "1000000 枚";
    char text[32];
    std::snprintf(text, sizeof text, " %d 枚", tickets);
    return text;
}

// The integer part of a bar percentage as a stored value, never below 0.
int storedValueOf(float percent) {
    // The cast drops the fraction: 42.9 becomes 42, and both 0.6 and -3 become 0.
    const int value = static_cast<int>(percent);
    return value < 1 ? 0 : value;
}

engine::Label* blackLabel(const std::string& text, float size, const engine::Size& box = engine::Size(0, 0),
                          engine::TextHAlignment align = engine::TextHAlignment::Left,
                          engine::TextVAlignment valign = engine::TextVAlignment::Top) {
    engine::Label* label = engine::Label::create(text, kFont, size, box, align, valign);
    label->setColor(kBlack);
    return label;
}

// A bar that fills from the left, starting empty.
engine::ProgressTimer* leftBar(const char* image) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(image));
    bar->setType(engine::ProgressTimerType::Bar);
    // The midpoint's x of 0 holds the left edge in place, and the change rate lets only the width
    // grow: 25 shows the left quarter at full height.
    bar->setMidpoint(engine::Vec2{0, 0});
    bar->setBarChangeRate(engine::Vec2{1, 0});
    bar->setPercentage(0);
    return bar;
}

}  // namespace

ExProgressLayer* ExProgressLayer::create() {
    return engine::createNode<ExProgressLayer>();
}

ExProgressLayer* ExProgressLayer::sharedExProgressLayer() {
    // Built on the first call and kept from then on; later calls return the same layer. init is
    // not called here.
    static ExProgressLayer* shared = new ExProgressLayer();
    return shared;
}

bool ExProgressLayer::init() {
    if (!Layer::init()) return false;
    evolutionText_.clear();
    satietyText_.clear();
    ticketText_.clear();
    experience_ = threshold_ = satiety_ = satietyScale_ = provisional_ = 0;
    scheduleUpdate();
    // The interval is taken once, from the level of the dog selected at this moment. The amount of
    // each step is asked for anew at every tick.
    countdownInterval_ =
        store()->updateScheduleForSatietyDownSelectedPlayerLevel(levelOf(store()->getBackScreen()));
    schedule(&ExProgressLayer::getProvisionalSatietyPercentDown, countdownInterval_);
    return true;
}

void ExProgressLayer::onEnter() {
    Layer::onEnter();
    // A layer taken off the stage and put back keeps the children it built.
    if (!getChildByTag(kTagTitle)) createEvolutionBarWithSatietyBarToTitle(store()->getBackScreen());
}

void ExProgressLayer::update(float) {}

float ExProgressLayer::getNowEvolutionPercent(int slot) {
    // Besides returning the percentage, this refreshes experience_ and threshold_ for the
    // evolution text.
    return readPercent(slot, &DogSlot::experience, &UserDefalutUtil::getEvolutionDictObject, &experience_,
                       &threshold_);
}

float ExProgressLayer::getNowSatietyPercent(int slot) {
    return readPercent(slot, &DogSlot::satiety, &UserDefalutUtil::getSatietyDictObject, &satiety_,
                       &satietyScale_);
}

float ExProgressLayer::getNowProvisionalSatietyPercent(int slot) {
    // Uses the same table as the satiety itself, so both share satietyScale_.
    return readPercent(slot, &DogSlot::provisional, &UserDefalutUtil::getSatietyDictObject, &provisional_,
                       &satietyScale_);
}

// Places most children relative to one another, starting from the title, so moving the title moves
// the column. On a 640 × 960 screen the title is at (180, 945), the evolution bar at height 910,
// the satiety title at 875 and the satiety bar at 840.
void ExProgressLayer::createEvolutionBarWithSatietyBarToTitle(int slot) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Label* title = blackLabel("すぷりんぐ", 25, engine::Size(visible.width * 0.5f, 50),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    title->setPosition(visible.width * 0.25f + 20, visible.height * 0.5f + 465);
    addChild(title, 0, kTagTitle);
    const engine::Vec2 titleAt = title->getPosition();

    engine::Sprite* evolutionFrame = engine::Sprite::create("empBar.png");
    evolutionFrame->setPosition(titleAt.x, titleAt.y - 35);
    addChild(evolutionFrame, 0, kTagEvolutionFrame);
    const engine::Vec2 evolutionAt = evolutionFrame->getPosition();

    engine::ProgressTimer* evolutionBar = leftBar("expBar.png");
    evolutionBar->setPosition(titleAt.x, titleAt.y - 35);
    addChild(evolutionBar, 0, kTagEvolutionBar);

    // Takes the title's box size and, below, its x, which keeps the left edges of both texts in
    // line.
    engine::Label* satietyTitle = blackLabel("まんぷく度", 25, title->getContentSize(),
                                             engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    satietyTitle->setPosition(evolutionAt.x, evolutionAt.y - 35);
    addChild(satietyTitle, 0, kTagSatietyTitle);
    const engine::Vec2 satietyTitleAt = satietyTitle->getPosition();

    engine::Sprite* satietyFrame = engine::Sprite::create("empBar.png");
    satietyFrame->setPosition(satietyTitleAt.x, satietyTitleAt.y - 35);
    addChild(satietyFrame, 0, kTagSatietyFrame);
    const engine::Vec2 satietyFrameAt = satietyFrame->getPosition();

    engine::ProgressTimer* satietyBar = leftBar("expBar2.png");
    satietyBar->setPosition(satietyTitleAt.x, satietyTitleAt.y - 35);
    addChild(satietyBar, 0, kTagSatietyBar);

    // Carries the provisional satiety through the countdown; never shown.
    engine::ProgressTimer* provisionalBar = leftBar("expBar2.png");
    provisionalBar->setPosition(satietyTitleAt.x, satietyTitleAt.y - 25);
    provisionalBar->setVisible(false);
    addChild(provisionalBar, 0, kTagProvisionalBar);

    engine::Sprite* ticketIcon = engine::Sprite::create("sh_foodTicketBig.png");
    // The height follows the satiety frame, but x comes from the frame's width alone, not from its
    // position.
    ticketIcon->setPosition(satietyFrame->getContentSize().width + 80, satietyFrameAt.y);
    addChild(ticketIcon, 0, kTagTicketIcon);

    // Satiety. Only the display is capped here; the store is left as it is.
    if (levelOf(slot) == kMaxLevel) {
        satietyBar->setPercentage(100);
        provisionalBar->setPercentage(100);
        satietyText_ = "100/100";
    } else {
        satietyBar->setPercentage(getNowSatietyPercent(slot));
        provisionalBar->setPercentage(getNowProvisionalSatietyPercent(slot));
        // Comes after the getter that fills satiety_. A stored 120 shows as 100/100 here and stays
        // 120 in the store.
        if (satiety_ > 99) satiety_ = 100;
        satietyText_ = outOf(satiety_, 100);
    }
    // Evolution.
    if (levelOf(slot) == kMaxLevel) {
        evolutionBar->setPercentage(100);
        evolutionText_ = "500/500";
    } else {
        evolutionBar->setPercentage(getNowEvolutionPercent(slot));
        evolutionText_ = outOf(experience_, threshold_);
    }
    // Read while building; the update methods below do not refresh the ticket text.
    ticketText_ = ticketTextFor(store()->getCurrencyValue());

    engine::Label* evolutionText = blackLabel(evolutionText_, 24);
    // The offset includes the width of the text as first built. Later updates change the string
    // without placing the label again.
    evolutionText->setPosition(titleAt.x + evolutionText->getContentSize().width + 50, titleAt.y - 12);
    addChild(evolutionText, 0, kTagEvolutionText);

    engine::Label* satietyText = blackLabel(satietyText_, 24);
    satietyText->setPosition(satietyTitleAt.x + satietyText->getContentSize().width + 40,
                             satietyTitleAt.y - 12);
    addChild(satietyText, 0, kTagSatietyText);

    engine::Label* ticketText = blackLabel(ticketText_, 30);
    ticketText->setPosition(ticketIcon->getPositionX() + ticketIcon->getContentSize().width + 50,
                            ticketIcon->getPositionY());
    addChild(ticketText, 0, kTagTicketText);

    engine::Label* hint =
        blackLabel("つぶやくとお腹がへるよ！", 27, engine::Size(0, 0), engine::TextHAlignment::Center);
    hint->setPosition(satietyTitleAt.x + hint->getContentSize().width - 335, satietyTitleAt.y - 69);
    addChild(hint, 0, kTagHint);
}

void ExProgressLayer::updateEvolutionBarWithSatietyBar(int slot) {
    // The cast gives null both for an absent child and for one of another type. A missing bar is
    // logged and skipped, while the texts and the store are still brought up to date.
    auto* evolutionBar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagEvolutionBar));
    auto* satietyBar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagSatietyBar));
    if (!evolutionBar) engine::Log::error("Instance evolTimer NULL---- error");
    if (!satietyBar) engine::Log::error("Instance satiTimer NULL---- error");

    if (levelOf(slot) == kMaxLevel) {
        if (satietyBar) satietyBar->setPercentage(100);
        satietyText_ = "100/100";
    } else {
        // Read outside the test for the bar, because the text and the cap below need satiety_ even
        // when there is no bar.
        const float percent = getNowSatietyPercent(slot);
        if (satietyBar) satietyBar->setPercentage(percent);
        const DogSlot* ops = DogSlot::find(slot);
        // Unlike the first build, the cap is written back: a stored 130 becomes 100 for both
        // satiety and provisional satiety. The test of ops matters because satiety_ keeps an older
        // reading when the slot does not exist.
        if (satiety_ > 99 && ops) {
            satiety_ = 100;
            (store()->*ops->saveSatiety)(100);
            (store()->*ops->saveProvisional)(100);
        }
        // Corrects the field and the text only; nothing is saved.
        if (satiety_ < 1) satiety_ = 0;
        satietyText_ = outOf(satiety_, 100);
    }
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagSatietyText)))
        label->setString(satietyText_);

    if (levelOf(slot) == kMaxLevel) {
        if (evolutionBar) evolutionBar->setPercentage(100);
        evolutionText_ = "500/500";
    } else {
        const float percent = getNowEvolutionPercent(slot);
        if (evolutionBar) evolutionBar->setPercentage(percent);
        // Experience has no cap here, so a value above the threshold is shown as it is.
        evolutionText_ = outOf(experience_, threshold_);
    }
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagEvolutionText)))
        label->setString(evolutionText_);
}

void ExProgressLayer::updateProvisionalSatietyBar(int slot) {
    auto* provisionalBar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagProvisionalBar));
    if (!provisionalBar) {
        engine::Log::error("Instance provSatiTimer NULL---- error");
        return;
    }
    if (levelOf(slot) == kMaxLevel) {
        provisionalBar->setPercentage(100);
        return;
    }
    // Refilling from the store drops the fraction the countdown had kept: with a table entry of
    // 100, a bar at 42.7 that was saved as 42 restarts at 42.0.
    provisionalBar->setPercentage(getNowProvisionalSatietyPercent(slot));
    if (provisional_ < 1) provisional_ = 0;
}

void ExProgressLayer::getProvisionalSatietyPercentDown(float) {
    auto* provisionalBar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagProvisionalBar));
    // The slot is read at each tick, but the bars hold whatever was last put in them. After the
    // selected dog changes, both bars have to be refilled before the next tick, or one dog's
    // percentage is saved for another.
    const int slot = store()->getBackScreen();
    const DogSlot* ops = DogSlot::find(slot);
    // Nothing to count down before the children are built or for a slot
    // that does not exist.
    if (!provisionalBar || !ops) return;
    // The store works out the lowered percentage from the level and the bar; the top level has no
    // branch of its own here.
    const float lowered = store()->updateSatietyDown(levelOf(slot), provisionalBar->getPercentage());
    provisionalBar->setPercentage(lowered);
    // The bar keeps 42.9 while 42 is saved, so small steps add up instead of being lost to
    // rounding. Saving the percentage as the value agrees with readPercent where the table entry
    // is 100.
    provisional_ = storedValueOf(lowered);
    // Satiety is only pulled down to the provisional value, never raised: with 48 provisional, 50
    // becomes 48 and 40 stays 40.
    if (provisional_ <= (store()->*ops->satiety)()) (store()->*ops->saveSatiety)(provisional_);
    (store()->*ops->saveProvisional)(provisional_);
    // A one-time call with no delay, made by the scheduler and not from inside this method, so the
    // provisional value is already saved when the shown bar is lowered.
    scheduleOnce(&ExProgressLayer::getSatietyPercentDown, 0);
}

void ExProgressLayer::getSatietyPercentDown(float) {
    auto* satietyBar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagSatietyBar));
    const int slot = store()->getBackScreen();
    const DogSlot* ops = DogSlot::find(slot);
    // Checked again because this runs as a separate scheduled call.
    if (!satietyBar || !ops) return;
    const float lowered = store()->updateSatietyDown(levelOf(slot), satietyBar->getPercentage());
    satietyBar->setPercentage(lowered);
    // Replaces any satiety saved by the provisional step, so the shown bar has the last word. If
    // the bar drops from 60 to 59.5, it keeps 59.5, while 59 is stored and the text reads 59/100.
    satiety_ = storedValueOf(lowered);
    (store()->*ops->saveSatiety)(satiety_);
    satietyText_ = outOf(satiety_, 100);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagSatietyText)))
        label->setString(satietyText_);
}
