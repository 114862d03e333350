/*
 * Tests the table that lets code handle the three dogs alike: each row pairs a slot's store keys
 * with pointers to the model methods for that slot. The first test saves through those pointers,
 * checks the keys in the write log and reads the values back, so a row that mixes two slots fails.
 * The second passes numbers outside the table and expects no effect.
 */
#include "engine/base/Log.h"
#include "game/model/DogSlot.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class DogSlotTest : public ModelTest {};

// Each slot's operations write the keys its row names, and read them back.
TEST_F(DogSlotTest, OperationsAndKeysOfEachRowAgree) {
    UserDefalutUtil* u = model();
    // The saved numbers differ from one another, so two swapped methods or keys within a row show
    // up in the log. The log is compared in order, and each save is followed by its own flush.
    for (const DogSlot& slot : DogSlot::all()) {
        SCOPED_TRACE(slot.index);
        // The same row must come back, not a copy, hence the comparison of addresses.
        EXPECT_EQ(DogSlot::find(slot.index), &slot);
        (u->*slot.saveSatiety)(41);
        (u->*slot.saveProvisional)(42);
        (u->*slot.saveExperience)(43);
        (u->*slot.saveLevel)(4);
        (u->*slot.saveParameters)(45, 46);
        (u->*slot.saveFrames)({{1, "dogA5s.png"}, {2, "dogA5w.png"}, {3, "dogA5e.png"}});
        (u->*slot.saveOldFrame)("dog4s.png");
        const auto line = [](const char* key, const std::string& value) {
            return std::string(key) + "=" + value;
        };
        EXPECT_EQ(store->takeLog(), (Lines{line(slot.satietyKey, "41"),
                                           "flush",
                                           line(slot.provisionalKey, "42"),
                                           "flush",
                                           line(slot.evolutionKey, "43"),
                                           "flush",
                                           line(slot.levelKey, "4"),
                                           "flush",
                                           line(slot.paramAKey, "45"),
                                           "flush",
                                           line(slot.paramBKey, "46"),
                                           "flush",
                                           line(slot.frameKeys[0], "dogA5s.png"),
                                           "flush",
                                           line(slot.frameKeys[1], "dogA5w.png"),
                                           "flush",
                                           line(slot.frameKeys[2], "dogA5e.png"),
                                           "flush",
                                           line(slot.oldFrameKey, "dog4s.png"),
                                           "flush"}));
        EXPECT_EQ((u->*slot.satiety)(), 41);
        EXPECT_EQ((u->*slot.provisional)(), 42);
        EXPECT_EQ((u->*slot.experience)(), 43);
        EXPECT_EQ((u->*slot.level)(), 4);
        // Parameter A is returned under 1 and parameter B under 2.
        EXPECT_EQ((u->*slot.parameters)(), (UserDefalutUtil::IntMap{{1, 45}, {2, 46}}));
        EXPECT_EQ((u->*slot.frames)().at(2), "dogA5w.png");
        EXPECT_EQ((u->*slot.oldFrame)(), "dog4s.png");
        // A row whose owned key is null has no ownership setting, so there is nothing to save or
        // read back.
        if (slot.ownedKey) {
            u->saveToBuyDogPlayer(true, slot.index);
            EXPECT_EQ(store->takeLog(), (Lines{line(slot.ownedKey, "true"), "flush"}));
            EXPECT_TRUE(u->getIsDogPlayer()[slot.index]);
        }
    }
}

// A number that is no slot finds nothing, and the store operations that take
// a slot read and write nothing for it.
TEST_F(DogSlotTest, NumbersOutsideTheThreeAreNoSlot) {
    UserDefalutUtil* u = model();
    // Gives slot 2, whose keys carry the suffix 3, a parameter from which a form can be chosen.
    // The last check depends on it: it shows that the empty results in the loop come from the slot
    // number and not from missing data.
    store->setIntegerForKey("Param3A", 20);
    store->takeLog();
    engine::LogCapture log;
    // The numbers are one below the range, one past its end and the largest int. 3 is a key suffix
    // but not a slot number.
    for (int number : {-1, 3, 2147483647}) {
        EXPECT_EQ(DogSlot::find(number), nullptr) << number;
        EXPECT_TRUE(u->doNowWalkDogSpriteFrame(5, {}, "dog4s.png", number).empty()) << number;
        u->saveToBuyDogPlayer(true, number);
    }
    EXPECT_EQ(store->takeLog(), Lines{});
    // The same slot-5 step for slot 2 does find a form.
    EXPECT_EQ(u->doNowWalkDogSpriteFrame(5, {}, "dog4s.png", 2).at(1), "dogA5s.png");
}

}  // namespace
