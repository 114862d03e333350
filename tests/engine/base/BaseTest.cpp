/*
 * Tests reference counting with the autorelease pool, affine transforms, and the log's filtering,
 * escaping and cutting. Object lifetimes are watched through a counter outside the object, since
 * the object cannot be asked once it is gone. Log output is read through a LogCapture or through a
 * sink set for a single message and then removed. The last test checks the environment that the
 * test runner provides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// Adds one to the caller's counter when destroyed, so that int must outlive the object.
struct Counted : Ref {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

}  // namespace

TEST(RefTest, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Counted(&deaths);
    auto* dropped = new Counted(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    // The drain makes the one release owed to each object. The kept one goes from 2 to 1 thanks to
    // its extra retain, the dropped one from 1 to 0.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, RefPtrRetainsAndReleases) {
    int deaths = 0;
    auto* object = new Counted(&deaths);
    {
        RefPtr<Counted> a(object);
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // Gives up the reference from new, leaving those of a and b. The count falls from 3 to 2,
        // and the two pointers now own the object.
        object->release();
        // A move hands the reference over without changing the count. The emptied b must release
        // nothing, so a and c together destroy the object once.
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(AffineTransformTest, ConcatAndInvertRoundTrip) {
    // The call made last acts on the point first: this transform rotates, then translates.
    const AffineTransform child =
        AffineTransform::identity().translate(10, 20).rotate(std::numbers::pi_v<float> / 2);
    const AffineTransform parent = AffineTransform::identity().translate(100, 0).scale(2, 2);
    // The child acts first and the parent on its result; the other way round would give a
    // different point.
    const AffineTransform world = child.concat(parent);
    const Vec2 p = world.apply(Vec2{1, 0});
    // rotate (1,0) by 90° -> (0,1); translate -> (10,21); scale -> (20,42); translate -> (120,42)
    EXPECT_NEAR(p.x, 120, 1e-4);
    EXPECT_NEAR(p.y, 42, 1e-4);
    const Vec2 back = world.invert().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(LogTest, CaptureSeesMessagesAtOrAboveTheLevel) {
    LogCapture capture;
    Log::setLevel(LogLevel::Warning);
    Log::info("hidden %d", 1);
    Log::error("file %s is broken", "a.plist");
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("error: file a.plist is broken"));
}

// Whatever a message quotes, the log gets one line: control characters
// escaped, text that is not UTF-8 shown as bytes, and long lines cut with
// their full length named.
TEST(LogTest, EveryMessageIsOneLine) {
    struct Case {
        const char* what;
        std::string message;
        std::string logged;
    };
    // 100 x 1024 x 1024 = 104857600 bytes, the length the cut line has to name.
    const std::string huge(100 * 1024 * 1024, 'a');
    // A newline becomes \n and other control bytes \x with two hex digits. In text that is not
    // valid UTF-8 the bad bytes are written out one by one, while valid Japanese passes unchanged.
    const Case cases[] = {
        {"newline and escape", "key \"a\nb\x1b[31m\"", "key \"a\\nb\\x1b[31m\""},
        {"carriage return, tab, DEL", "a\rb\tc\x7f", "a\\x0db\\x09c\\x7f"},
        {"Japanese passes", "ずかん_「もどる」ボタン", "ずかん_「もどる」ボタン"},
        {"C1 control (U+009B)",
         "a\xc2\x9b"
         "b",
         "a\\xc2\\x9bb"},
        {"lone bytes", "a\xff\xfe\x80z", "a\\xff\\xfe\\x80z"},
        {"cut sequence at the end", "a\xe3\x81", "a\\xe3\\x81"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"100 MB", huge, std::string(Log::kLineLimit, 'a') + "... (104857600 bytes)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        Log::setSink([&](LogLevel, const std::string& message) { seen.push_back(message); });
        Log::warning("%s", c.message.c_str());
        // The sink holds a reference to seen, so it is removed before the vector goes, and before
        // the ASSERT, which leaves the test on failure.
        Log::setSink({});
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0], c.logged) << c.what;
    }
}

// A value quoted in a line keeps its first 200 bytes, never half a character.
TEST(LogTest, ValuesAreCutAtTheLimitWithTheirLength) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::string kana = "あ";  // three bytes
    std::string kanas;
    for (int i = 0; i < 100; ++i) kanas += kana;
    // The limit applies to the escaped text: 199 letters and a newline would take 201 bytes, so
    // the newline is dropped whole, while the length named is that of the raw text, 200. Of the
    // kana, 66 fit, as 66 x 3 = 198 and a 67th would need 201.
    const Case cases[] = {
        {std::string(200, 'x'), std::string(200, 'x')},
        {std::string(201, 'x'), std::string(200, 'x') + "... (201 bytes)"},
        {std::string(199, 'x') + "\n", std::string(199, 'x') + "... (200 bytes)"},
        {kanas, kanas.substr(0, 66 * 3) + "... (300 bytes)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::value(c.text), c.quoted) << c.text.size();
    // oneLine escapes but does not cut at the value limit, so 5000 letters come back whole.
    EXPECT_EQ(Log::oneLine(std::string(5000, 'y')), std::string(5000, 'y'));
    // A value that is already cut passes through line unchanged and does not gain a second length
    // note.
    EXPECT_EQ(Log::line(Log::value(std::string(300, 'z'))), Log::value(std::string(300, 'z')));
}

TEST(TestEnvironmentTest, CTestPassesTheTimeZoneAndTheAssetFolder) {
    // Every test runs with a fixed zone and knows where the generated assets are.
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
    EXPECT_NE(std::getenv("WANKO_ASSETS"), nullptr);
}
