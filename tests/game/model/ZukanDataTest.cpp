/*
 * Checks the collection book's data: which entry a saved dog frame unlocks, and which frames,
 * icons, titles and texts the model hands back. The unlock tests save a frame name through the
 * model, then compare the exact lines the store logged, flush included. Two numberings meet here:
 * entries and icons count from 1, while frames, titles and texts use a key 10 higher, so icon 5
 * and key 15 both belong to form A5.
 */
#include "game/model/DogLineage.h"
#include "game/model/ZukanData.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class ZukanDataTest : public ModelTest {};

std::size_t codePoints(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx, so counting the other bytes counts characters:
    // a three-byte kana adds 1, not 3.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Each form's stand frame unlocks its own entry, in lineage order.
TEST_F(ZukanDataTest, EachFormUnlocksItsEntry) {
    UserDefalutUtil* u = model();
    const std::vector<std::string>& codes = DogLineage::allFormCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int entry = static_cast<int>(i) + 1;
        u->saveToUserCollection(0, DogLineage::standFrame(codes[i]));
        const Lines log = store->takeLog();
        // The first form writes no key of its own, yet entry 1 must still read as open below.
        if (entry == 1) {
            EXPECT_EQ(log, Lines{"flush"});
        } else {
            EXPECT_EQ(log, (Lines{"Collection" + std::to_string(entry) + "=true", "flush"})) << codes[i];
        }
        // Unlocks add up over the loop because the model is kept: after the third form, entries 1
        // to 3 are open and 4 onwards still closed.
        const UserDefalutUtil::BoolMap unlocked = u->getUserEvolutionCollection();
        for (const auto& [number, open] : unlocked)
            EXPECT_EQ(open, number <= entry) << codes[i] << " " << number;
    }
}

TEST_F(ZukanDataTest, NamesOfNoFormUnlockNothingButStillFlush) {
    UserDefalutUtil* u = model();
    // The last name is a real stand frame, that of key 11, but it belongs to entry 1 and so also
    // gives the flush alone.
    for (const char* name : {"", "dog", "dogs.png", "dogX9s.png", "dog9s.png", "dog1s.png"}) {
        u->saveToUserCollection(5, name);
        EXPECT_EQ(store->takeLog(), Lines{"flush"}) << name;
    }
    // The level argument plays no part.
    u->saveToUserCollection(1, "dogC8s.png");
    EXPECT_EQ(store->takeLog(), (Lines{"Collection15=true", "flush"}));
}

TEST_F(ZukanDataTest, BookAnimationFrames) {
    UserDefalutUtil* u = model();
    struct Case {
        int key;
        UserDefalutUtil::NameMap expected;
    };
    const Case cases[] = {
        {11, {{1, "dog1s.png"}, {2, "dog1w.png"}}},
        {14, {{1, "dog4s.png"}, {2, "dog4w.png"}}},
        {15, {{1, "dogA5s.png"}, {2, "dogA5w.png"}}},
        {18, {{1, "dogB6s.png"}, {2, "dogB6w.png"}}},
        {22, {{1, "dogD7s.png"}, {2, "dogD7w.png"}}},
        {23, {{1, "dogA8s.png"}, {2, "dogA8w.png"}}},
        {30, {{1, "dogH8s.png"}, {2, "dogH8w.png"}}},
        {10, {}},
        {31, {}},
        {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(u->getZukanDictDog(c.key), c.expected) << c.key;
}

TEST_F(ZukanDataTest, IconsTitlesAndTexts) {
    UserDefalutUtil* u = model();
    const UserDefalutUtil::NameMap icons = u->getZukanDictObject();
    // Fatal on a wrong count, since at() throws for a key that is not there.
    ASSERT_EQ(icons.size(), 21u);
    EXPECT_EQ(icons.at(1), "z_icon1.png");
    EXPECT_EQ(icons.at(5), "z_iconA5.png");
    EXPECT_EQ(icons.at(17), "z_iconE8.png");
    EXPECT_EQ(icons.at(20), "z_iconH8.png");
    EXPECT_EQ(icons.at(21), "z_emp_icon.png");

    EXPECT_EQ(u->getZukanPlayerTitleDictObject(11), "01 きのでぃくてぃす");
    EXPECT_EQ(u->getZukanPlayerTitleDictObject(19), "09 なんばぁわんほすと");
    EXPECT_EQ(u->getZukanPlayerTitleDictObject(30), "20 かおす");
    for (int key : {10, 31, -1}) {
        EXPECT_EQ(u->getZukanPlayerTitleDictObject(key), "") << key;
        EXPECT_EQ(u->getZukanTextDictObject(key), "") << key;
    }

    // The texts move forward in time with the lineage; each is a short paragraph.
    const char* eras[] = {"3500万年くらい前に", "2600万年くらい前に", "700万年くらい前に", "現代は",
                          "600万年後",          "600万年後",          "2500万年後",        "2500万年後",
                          "4000万年後",         "4000万年後",         "4000万年後",        "4000万年後",
                          "一億年後",           "一億年後",           "一億年後",          "一億年後",
                          "一億年後",           "一億年後",           "一億年後",          "一億年後"};
    // Keys 11 to 30 index the twenty eras from 0, hence key - 11.
    for (int key = 11; key <= 30; ++key) {
        const std::string text = u->getZukanTextDictObject(key);
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        EXPECT_EQ(text.rfind(eras[key - 11], 0), 0u) << key << ": " << text;
        EXPECT_GE(codePoints(text), 70u) << key;
        EXPECT_LE(codePoints(text), 100u) << key;
        EXPECT_EQ(text.find('\n'), std::string::npos) << key;
        const std::string title = u->getZukanPlayerTitleDictObject(key);
        // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        // Titles carry the entry number padded to two digits: key 11 gives "01 ", key 20 gives "10
        // ".
        const std::string number = (key - 10 < 10 ? "0" : "") + std::to_string(key - 10) + " ";
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
        EXPECT_EQ(title.rfind(number, 0), 0u) << key << ": " << title;
    }
}

}  // namespace
