/*
 * Writes sprite sheets and particle descriptions as property lists and checks what
 * SpriteFrameCache and ParticleSystemQuad accept, cap or refuse. The string helpers nest: plist
 * wraps a body, sheet places frameEntry pieces in a frames dictionary, and emitter gives a basic
 * particle file to which a test adds keys. Images and files are written before the load that reads
 * them. The table-driven tests open a new LogCapture for each case, so the lines they count belong
 * to one load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::errorLines;

namespace {

// The body goes in as it stands, without escaping, so callers can pass another root type or broken
// content on purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Offset {2,-1} and source size {64,48} are the same for every frame; the tests expect these very
// numbers back. Only the name, the rectangle and the rotation vary.
std::string frameEntry(const std::string& name, const std::string& frame, bool rotated) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>{2,-1}</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>{64,48}</string></dict>";
}

// The texture's name sits in the metadata, apart from the frames. The default matches the PNG that
// the tests write, so a sheet lacks its texture only when a caller passes another name.
std::string sheet(const std::string& frames, const std::string& texture = "Dogs.png") {
    return plist("<dict><key>frames</key><dict>" + frames +
                 "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                 "<key>textureFileName</key><string>" +
                 texture + "</string></dict></dict>");
}

// Holds neither maxParticles nor a texture name, so a usable file needs both in extra. As extra
// comes last in the dictionary, a key repeated there replaces the value given here.
std::string emitter(const std::string& extra) {
    return plist(
        "<dict><key>duration</key><real>0.5</real><key>particleLifespan</key><real>0.5</real>"
        "<key>speed</key><real>100</real><key>angle</key><real>90</real><key>gravityy</key><real>-50</real>"
        "<key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>-1</real>"
        "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
        "<key>emitterType</key><integer>0</integer>" +
        extra + "</dict>");
}

class SheetAndParticleTest : public EngineFixture {};

}  // namespace

TEST_F(SheetAndParticleTest, SheetFramesCarryTheirRectOffsetRotationAndSourceSize) {
    writePng("Dogs.png", 256, 256);
    writeFile("Dogs.plist", sheet(frameEntry("dog1s.png", "{{0,0},{60,40}}", false) +
                                  frameEntry("dog1w.png", "{{60,0},{60,40}}", true)));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Dogs.plist"));
    SpriteFrame* walk = SpriteFrameCache::getInstance()->spriteFrameByName("dog1w.png");
    ASSERT_NE(walk, nullptr);
    // The rectangle keeps the width and height written in the sheet, even for a rotated frame:
    // 60x40, not swapped.
    EXPECT_EQ(walk->getRect(), Rect(60, 0, 60, 40));
    EXPECT_TRUE(walk->isRotated());
    EXPECT_EQ(walk->getOffset(), Vec2(2, -1));
    EXPECT_EQ(walk->getOriginalSize(), Size(64, 48));
    EXPECT_NE(walk->getTextureName().find("Dogs.png"), std::string::npos);

    Sprite* dog = Sprite::createWithSpriteFrameName("dog1s.png");
    // A sprite takes the source size of 64x48, not the 60x40 that the frame covers in the texture.
    EXPECT_EQ(dog->getContentSize(), Size(64, 48));
    EXPECT_EQ(dog->getImageName(), "dog1s.png");
    dog->setDisplayFrame(walk);
    // The image name follows the frame on display, so it changes from dog1s.png to dog1w.png.
    EXPECT_EQ(dog->describeExtras(), " image=\"dog1w.png\"");
    EXPECT_TRUE(dog->isFrameDisplayed(walk));

    // Frames in use survive the clean-out of unused ones.
    RefPtr<Sprite> keep(dog);
    // Autoreleased objects may still be referenced by the pool. Emptying it leaves dog1w.png held
    // by the kept sprite and dog1s.png by the cache alone. keep has to exist first, or the sprite
    // could go with the pool and take its hold on dog1w.png along.
    AutoreleasePool::getInstance().clear();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("dog1w.png"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("dog1s.png"));
}

TEST_F(SheetAndParticleTest, ABadSheetLogsOneErrorNamingItAndAddsNothing) {
    writePng("Dogs.png", 256, 256);
    // This valid entry stands ahead of the bad one in the two-frame cases, so a loader that added
    // frames while still reading would leave ok.png behind.
    const std::string good = frameEntry("ok.png", "{{0,0},{10,10}}", false);
    // File name and contents; no contents: no file at all.
    const std::string cases[][2] = {
        {"Missing.plist", ""},
        {"NotXml.plist", "this is not a property list {{"},
        {"Cut.plist", sheet(good).substr(0, 120)},
        {"RootArray.plist", plist("<array><string>frames</string></array>")},
        {"NoFrames.plist", plist("<dict><key>metadata</key><dict/></dict>")},
        {"BadRect.plist", sheet(good + frameEntry("bad.png", "{{0,0},{ten,10}}", false))},
        {"ShortRect.plist", sheet(good + frameEntry("bad.png", "{{0,0},{10}}", false))},
        {"NoTexture.plist", sheet(good, "Elsewhere.png")},
        {"Infinite.plist", sheet(good + frameEntry("bad.png", "{{0,0},{inf,10}}", false))},
        {"NotANumber.plist", sheet(good + frameEntry("bad.png", "{{nan,0},{10,10}}", false))},
        {"Huge.plist", sheet(good + frameEntry("bad.png", "{{0,0},{1e30,10}}", false))},
        {"PastTheRight.plist", sheet(good + frameEntry("bad.png", "{{250,0},{10,10}}", false))},
        {"PastTheBottom.plist", sheet(good + frameEntry("bad.png", "{{0,200},{10,60}}", false))},
        {"Negative.plist", sheet(good + frameEntry("bad.png", "{{-1,0},{10,10}}", false))},
        // Rotated, 10 wide and 60 high lies 60 across and 10 down in the texture.
        {"RotatedPast.plist", sheet(good + frameEntry("bad.png", "{{200,0},{10,60}}", true))},
    };
    // The texture is 256 square, so 250 + 10 and 200 + 60 both end at 260, outside it. RotatedPast
    // fails only through its turn: unrotated it would end at 210 across and 60 down. Cut stops
    // after 120 characters, inside the first frame's entry, with its tags still open.
    for (const auto& [file, contents] : cases) {
        SCOPED_TRACE(file);
        if (!contents.empty()) writeFile(file, contents);
        LogCapture capture;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file));
        EXPECT_EQ(errorLines(capture.text()), 1) << capture.text();
        EXPECT_TRUE(capture.contains(file)) << capture.text();
        // A sheet is taken whole or not at all: one bad frame keeps the good one out as well.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("ok.png"));
    }
    LogCapture capture;
    // Asking for an unknown frame gives null and puts the name in the log.
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(capture.contains("nothing.png"));
}

TEST_F(SheetAndParticleTest, ParticlesEmitMoveAndLeaveWhenFinished) {
    writePng("star.png", 32, 32);
    writeFile("Star.plist", emitter("<key>maxParticles</key><integer>20</integer>"
                                    "<key>textureFileName</key><string>star.png</string>"));
    // A fixed seed gives the same particles on every run.
    ParticleSystem::seedRandom(7);
    ParticleSystemQuad* stars = ParticleSystemQuad::create("Star.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getTotalParticles(), 20u);
    // The rate is derived from the file: 20 particles over a lifespan of 0.5 s make 40 a second.
    EXPECT_FLOAT_EQ(stars->getEmissionRate(), 40);
    // Replaces the file's 0.5 s. After 4 frames of 0.1 s the system is still emitting; after 17 it
    // is past 1.5 s and has stopped, though particles born near the end live up to 0.5 s more.
    // After 23 frames, at 2.3 s, these are gone too.
    stars->setDuration(1.5f);
    stars->setAutoRemoveOnFinish(true);
    scene_->addChild(stars);
    frames(4, 0.1f);
    EXPECT_GT(stars->getParticleCount(), 0u);
    EXPECT_LE(stars->getParticleCount(), 20u);
    EXPECT_TRUE(stars->isActive());
    frames(13, 0.1f);
    EXPECT_FALSE(stars->isActive());
    EXPECT_EQ(stars->getParent(), scene_);  // the last particles still fly
    frames(6, 0.1f);
    // Automatic removal waits for the last particle, not just for the end of emission.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SheetAndParticleTest, ABadParticleFileLogsOneErrorNamingItAndYieldsNothing) {
    writePng("star.png", 32, 32);
    const std::string texture = "<key>textureFileName</key><string>star.png</string>";
    // star.png exists, so in NoCount and ZeroCount the particle count is the one thing wrong.
    // NoImage names no texture at all, while LostImage names one that was never written.
    const std::string cases[][2] = {
        {"Gone.plist", ""},
        {"Garbage.plist", "<plist><dict><key>maxParticles</key>"},
        {"RootString.plist", plist("<string>Star</string>")},
        {"NoCount.plist", emitter(texture)},
        {"ZeroCount.plist", emitter(texture + "<key>maxParticles</key><integer>0</integer>")},
        {"NoImage.plist", emitter("<key>maxParticles</key><integer>5</integer>")},
        {"LostImage.plist",
         emitter(
             "<key>maxParticles</key><integer>5</integer><key>textureFileName</key><string>x.png</string>")},
    };
    for (const auto& [file, contents] : cases) {
        SCOPED_TRACE(file);
        if (!contents.empty()) writeFile(file, contents);
        LogCapture capture;
        // Unlike a sprite with a missing image, a particle system that can't be loaded is not
        // created at all.
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr);
        EXPECT_EQ(errorLines(capture.text()), 1) << capture.text();
        EXPECT_TRUE(capture.contains(file)) << capture.text();
    }
}

TEST_F(SheetAndParticleTest, AFrameThatFillsItsTextureToTheEdgeIsKept) {
    writePng("Dogs.png", 256, 256);
    // Both frames end exactly at 256, which still counts as inside. The first gives 196 + 60
    // across and 246 + 10 down; the turned one lies 10 across and 60 down, so its sums are 246 +
    // 10 and 196 + 60.
    writeFile("Dogs.plist", sheet(frameEntry("corner.png", "{{196,246},{60,10}}", false) +
                                  frameEntry("turned.png", "{{246,196},{60,10}}", true)));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Dogs.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("turned.png"));
}

TEST_F(SheetAndParticleTest, ParticleNumbersPastWhatCanBeDrawnAreCappedWithOneLineEach) {
    writePng("star.png", 32, 32);
    const std::string texture = "<key>textureFileName</key><string>star.png</string>";
    struct Case {
        const char* key;
        const char* value;
    };
    // The count that once reserved 200 GB and the size that once crashed the renderer among them.
    const Case cases[] = {
        {"maxParticles", "<integer>2147483648</integer>"},
        {"maxParticles", "<real>10000000</real>"},
        {"startParticleSize", "<real>100000</real>"},
        {"finishParticleSizeVariance", "<real>-1e30</real>"},
        {"speed", "<real>1e12</real>"},
        {"gravityy", "<real>-1e9</real>"},
        {"particleLifespan", "<real>1e7</real>"},
        {"startColorAlpha", "<real>300</real>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // Left out when the case sets maxParticles itself, so that the file has a single count.
        const std::string count =
            std::string(c.key) == "maxParticles" ? "" : "<key>maxParticles</key><integer>50</integer>";
        // The emitter's own key given again wins: a dictionary keeps the last one.
        writeFile("Big.plist", emitter(texture + count + "<key>" + c.key + "</key>" + c.value));
        LogCapture capture;
        ParticleSystem::seedRandom(3);
        ParticleSystemQuad* stars = ParticleSystemQuad::create("Big.plist");
        ASSERT_NE(stars, nullptr) << capture.text();
        // A capped value is reported but is no error. Counting line breaks as well shows that the
        // report is one line and that nothing else was logged.
        EXPECT_EQ(errorLines(capture.text()), 0) << capture.text();
        EXPECT_EQ(std::count(capture.text().begin(), capture.text().end(), '\n'), 1) << capture.text();
        EXPECT_TRUE(capture.contains("Big.plist") && capture.contains(std::string("\"") + c.key + "\""))
            << capture.text();
        EXPECT_LE(stars->getTotalParticles(), ParticleSystem::kMaxParticles);
        scene_->addChild(stars);
        RecordingRenderer renderer;
        // Loading alone would not show trouble in moving or drawing, so each system also runs and
        // is drawn for 20 steps of 0.1 s.
        for (int i = 0; i < 20; ++i) {
            director()->step(0.1f);
            director()->drawScene(renderer);
        }
        EXPECT_LE(stars->getParticleCount(), ParticleSystem::kMaxParticles);
        // Keeps this case's system from being stepped and drawn along with the next one.
        stars->removeFromParent();
    }
}

TEST_F(SheetAndParticleTest, AParticleNumberThatIsNotFiniteRefusesTheFileNamingTheKey) {
    writePng("star.png", 32, 32);
    const std::string base = "<key>textureFileName</key><string>star.png</string>";
    // 1e400 is beyond the largest double, about 1.8e308, so it counts as not finite although it is
    // written in digits. gravityx holds its value in a string element and is refused all the same.
    const char* cases[][2] = {
        {"maxParticles", "<real>inf</real>"},
        {"speed", "<real>nan</real>"},
        {"startParticleSize", "<real>-infinity</real>"},
        {"particleLifespan", "<real>1e400</real>"},
        {"gravityx", "<string>nan</string>"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + " " + value);
        const std::string count =
            std::string(key) == "maxParticles" ? "" : "<key>maxParticles</key><integer>5</integer>";
        writeFile("Odd.plist", emitter(base + count + "<key>" + key + "</key>" + value));
        LogCapture capture;
        // A number that is merely too large is capped, but one that is not finite has no nearest
        // limit to use, so the whole file is refused.
        EXPECT_EQ(ParticleSystemQuad::create("Odd.plist"), nullptr);
        EXPECT_EQ(errorLines(capture.text()), 1) << capture.text();
        EXPECT_TRUE(capture.contains("Odd.plist") && capture.contains(std::string("\"") + key + "\""))
            << capture.text();
    }
}
