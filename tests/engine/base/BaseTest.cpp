/*
 * Tests the base layer: reference counting with the autorelease pool and RefPtr, affine
 * transforms, log filtering, and the environment variables the test run depends on. Counted raises
 * a counter in its destructor, so the tests can see exactly when an object dies without touching
 * it afterwards. A new object starts with one reference, and autorelease hands that one to the
 * pool.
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
    // The pool gives up its reference to both: kept goes from 2 to 1 and lives, dropped goes from
    // 1 to 0 and dies.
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
        // Gives up the reference from new, so a and b alone hold the object.
        object->release();
        // A move hands the reference over without changing the count. The emptied b must not
        // release again at the end of the block.
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(AffineTransformTest, ConcatAndInvertRoundTrip) {
    const AffineTransform child =
        AffineTransform::identity().translate(10, 20).rotate(std::numbers::pi_v<float> / 2);
    const AffineTransform parent = AffineTransform::identity().translate(100, 0).scale(2, 2);
    // Applies the child first, then the parent. The other way round (1,0) would end at (10,122),
    // so the check also fixes the order.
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
    // The line is the level's name followed by the expanded format string.
    EXPECT_TRUE(capture.contains("error: file a.plist is broken"));
}

TEST(TestEnvironmentTest, CTestPassesTheTimeZoneAndTheAssetFolder) {
    // Every test runs with a fixed zone and knows where the generated assets are.
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
    EXPECT_NE(std::getenv("WANKO_ASSETS"), nullptr);
}
