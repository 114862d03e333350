// Every screen on frames of other shapes than the design's 9:16, from a 3:4
// tablet to a 9:21 phone: every button and text that shows whole at 9:16 shows
// whole, a touch on a button's centre reaches it, and nothing overlaps that
// does not overlap at 9:16.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/GameHarness.h"

namespace {

// One label or menu item of a shot. The child-index path serves as its identity, because each shot
// launches its own game and nodes of two shots can only be matched by their place in the tree.
struct Box {
    std::string path;
    engine::Rect world;
    bool button = false;
    // For a button: a touch at its centre, in frame pixels, comes back to it.
    bool touchable = false;
};

// The boxes stand in the depth-first order of collect, which lets the test match two shots index
// by index. A shot whose launch or script failed has no boxes.
struct Shot {
    engine::Rect visible;
    std::vector<Box> boxes;
};

constexpr float kTolerance = 0.5f;

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kTolerance &&
           inner.getMaxX() <= outer.getMaxX() + kTolerance &&
           inner.getMinY() >= outer.getMinY() - kTolerance && inner.getMaxY() <= outer.getMaxY() + kTolerance;
}

// Boxes must share more than the tolerance on both axes. With a ending at 100 and b starting at
// 99.6 they merely touch, since 99.6 is not below 99.5.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - kTolerance && b.getMinX() < a.getMaxX() - kTolerance &&
           a.getMinY() < b.getMaxY() - kTolerance && b.getMinY() < a.getMaxY() - kTolerance;
}

// The labels and menu items that show (they and every ancestor visible), by child-index path.
void collect(engine::Node* node, const std::string& path, std::vector<Box>* boxes) {
    // Returning here drops the whole subtree, which is how a visible node under a hidden ancestor
    // stays out.
    if (!node->isVisible()) return;
    const bool button = dynamic_cast<engine::MenuItem*>(node) != nullptr;
    if (button || dynamic_cast<engine::Label*>(node)) {
        const engine::Size size = node->getContentSize();
        // A node without area has nothing to show or touch, but its children are still walked
        // below.
        if (size.width > 0 && size.height > 0) {
            const engine::Rect own(0, 0, size.width, size.height);
            // touchable keeps its default of false here, as the frame size is needed to work it
            // out; shoot fills it in.
            boxes->push_back({path, node->nodeToWorldTransform().apply(own), button});
        }
    }
    const std::vector<engine::Node*>& children = node->getChildren();
    // The index counts hidden and unrecorded siblings too, so a path names a fixed place: the
    // fifth child of the scene's first child is "/#0/#4". The walk goes on below a button, so a
    // label inside one gets a box of its own.
    for (std::size_t i = 0; i < children.size(); ++i)
        collect(children[i], path + "/#" + std::to_string(i), boxes);
}

struct Screen {
    const char* name;
    const char* script;
};

// Each screen reached from a fresh save, as a player gets there.
const Screen kScreens[] = {
    {"story", "wait 1.5\n"},
    {"tutorial", "wait 1.5\npress #0/8/4\nwait 1.1\npress #0/8/4\nwait 1.1\npress #0/8/4\nwait 1.1\n"},
    {"game", "set Story false\nrestart\nwait 3\n"},
    {"tray", "set Story false\nrestart\nwait 3\npress 255/3/5/0\nwait 1\n"},
    {"login bonus",
     "set Story false\nrestart\nwait 1\nclock set \"2026-12-23 23:59:30\"\nwait 1\naway 60\nwait 3.2\n"},
    {"wait notice",
     "set Story false\nset MiniGameFlug false\nset MiniGameTime 5\nrestart\nwait 0.5\n"
     "press 255/3/5/1\nwait 1.2\n"},
    {"settings", "set Story false\nrestart\nwait 3\npress 255/3/5/4\nwait 1\n"},
    {"shop", "set Story false\nrestart\nwait 3\npress 255/3/5/2\nwait 2\n"},
    {"mini game", "set Story false\nrestart\nwait 3\npress 255/3/5/1\nwait 1\n"},
    {"book", "set Story false\nset Collection2 true\nrestart\nwait 3\npress 255/3/5/3\nwait 1\n"},
    {"book page",
     "set Story false\nset Collection2 true\nrestart\nwait 3\npress 255/3/5/3\nwait 1\n"
     "press #0/#2/17\nwait 2\n"},
};

// What a frame of this size shows (the visible area and the bands), as a PNG
// in the build folder for a look.
void picture(float frameW, float frameH, const std::string& path) {
    engine::OffscreenRenderer frame(std::make_shared<engine::SdlFontCache>(), static_cast<int>(frameW),
                                    static_cast<int>(frameH));
    std::string error;
    // An expectation, not an assertion: a picture that cannot be written is reported, and the shot
    // still goes on to be measured.
    EXPECT_TRUE(frame.capture(path, &error)) << error;
}

// Runs one screen in a game of its own and measures it. On failure it sets error and returns
// early; on success it leaves error as it was, so the caller passes an empty string and checks it
// after each call.
Shot shoot(const Screen& screen, float frameW, float frameH, std::string* error,
           const std::string& picturePath = "") {
    GameHarness game;
    engine::Director* director = engine::Director::getInstance();
    // Set before launch, so the first scene is already built for this shape.
    director->setFrameSize(frameW, frameH);
    Shot shot;
    if (!game.launch()) {
        *error = game.failure();
        return shot;
    }
    game.run(screen.script);
    if (!game.lastError().empty()) {
        *error = game.lastError();
        return shot;
    }
    shot.visible = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    if (!picturePath.empty()) picture(frameW, frameH, picturePath);
    // The running scene is asked for after the script, whose restarts and presses may have
    // replaced the one launched.
    collect(director->getRunningScene(), "", &shot.boxes);
    for (Box& box : shot.boxes) {
        if (!box.button) continue;
        // The centre goes from design coordinates to a frame pixel and back. A button fails if
        // that pixel lies off the frame or if the way back lands outside its box.
        const engine::Vec2 pixel =
            director->convertToFrame(engine::Vec2(box.world.getMidX(), box.world.getMidY()));
        box.touchable = pixel.x >= 0 && pixel.x <= frameW && pixel.y >= 0 && pixel.y <= frameH &&
                        box.world.containsPoint(director->convertToDesign(pixel));
    }
    return shot;
}

// Pairs are stored with the earlier box first. As the test requires the same nodes in the same
// order, a pair found in two shots has the same spelling and can be looked up directly.
std::set<std::pair<std::string, std::string>> overlaps(const Shot& shot) {
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < shot.boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < shot.boxes.size(); ++j) {
            if (overlap(shot.boxes[i].world, shot.boxes[j].world))
                pairs.emplace(shot.boxes[i].path, shot.boxes[j].path);
        }
    }
    return pairs;
}

}  // namespace

// Each screen is first measured at 640 by 1136, and that shot is the yardstick: what the design
// itself cuts off or lays over something else is not held against the other shapes.
TEST(ScreenShape, EveryScreenStaysWholeAndTouchableFromTabletToTallPhone) {
    struct Frame {
        const char* name;
        float width, height;
    };
    // Width over height runs from 0.75 down to about 0.43. The 450 by 800 frame has the design's
    // shape at another size, so it tests scaling alone.
    const Frame frames[] = {
        {"3:4", 768, 1024},   {"10:16", 800, 1280}, {"9:16", 450, 800},
        {"9:19.5", 390, 844}, {"9:20", 412, 915},   {"9:21", 360, 840},
    };
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        std::string error;
        const Shot reference = shoot(screen, 640, 1136, &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_FALSE(reference.boxes.empty());
        const auto referenceOverlaps = overlaps(reference);
        for (const Frame& frame : frames) {
            SCOPED_TRACE(frame.name);
            std::string file = std::string("shape_") + frame.name + "_" + screen.name + ".png";
            // Makes a plain file name: "shape_3:4_book page.png" becomes
            // "shape_3-4_book-page.png".
            for (char& c : file) {
                if (c == ' ' || c == ':') c = '-';
            }
            const Shot shot = shoot(screen, frame.width, frame.height, &error, file);
            ASSERT_TRUE(error.empty()) << error;
            // The same nodes, in the same order.
            ASSERT_EQ(shot.boxes.size(), reference.boxes.size());
            for (std::size_t i = 0; i < shot.boxes.size(); ++i) {
                const Box& box = shot.boxes[i];
                ASSERT_EQ(box.path, reference.boxes[i].path);
                // A box that is not whole on the reference is excused from both checks below, the
                // touch included.
                if (!inside(reference.boxes[i].world, reference.visible)) continue;
                EXPECT_TRUE(inside(box.world, shot.visible))
                    << box.path << " leaves the visible area: (" << box.world.getMinX() << ","
                    << box.world.getMinY() << ")-(" << box.world.getMaxX() << "," << box.world.getMaxY()
                    << ")";
                EXPECT_TRUE(!box.button || box.touchable) << box.path << " cannot be touched at its centre";
            }
            // This covers all boxes, also those excused above, and works one way: an overlap that
            // disappears on this shape is fine.
            for (const auto& pair : overlaps(shot)) {
                EXPECT_TRUE(referenceOverlaps.count(pair))
                    << pair.first << " and " << pair.second << " overlap only on this shape";
            }
        }
    }
}

// The grey of an open dialog covers the bands as well as the design area, on
// a tall phone (bands above and below) and a tablet (bands at the sides).
TEST(ScreenShape, DialogsDimTheBandsToo) {
    struct Dialog {
        const char* name;
        // The last "press " in the script must be the one that opens the dialog, as the test
        // splits the script there.
        const char* script;  // ends with the dialog open and faded in
    };
    const Dialog dialogs[] = {
        {"mini-game wait notice",
         "set Story false\nset MiniGameFlug false\nrestart\nwait 1.5\npress 255/3/5/1\nwait 1.5\n"},
        {"book detail",
         "set Story false\nset Collection2 true\nrestart\nwait 3\npress 255/3/5/3\nwait 1\npress "
         "#0/#1/12\nwait 2\n"},
    };
    struct Frame {
        int width, height;
        int bandX, bandY;  // a pixel in a band
    };
    // A 9:16 area in a 360 wide frame is 640 high and leaves 100 pixels above and below, so row 6
    // is in a band. In a 1024 high frame it is 576 wide and leaves 96 at each side, so column 6
    // is.
    for (const Frame& frame : {Frame{360, 840, 180, 6}, Frame{768, 1024, 6, 512}}) {
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.name) + " at " + std::to_string(frame.width) + "x" +
                         std::to_string(frame.height));
            GameHarness game;
            engine::Director::getInstance()->setFrameSize(static_cast<float>(frame.width),
                                                          static_cast<float>(frame.height));
            ASSERT_TRUE(game.launch()) << game.failure();
            engine::OffscreenRenderer picture(std::make_shared<engine::SdlFontCache>(), frame.width,
                                              frame.height);
            std::string error;
            // Before the dialog: the backdrop; the script's last press opens it.
            const std::string script = dialog.script;
            // For the book detail the earlier press, which opens the book, stays in the first
            // part, so the bright picture shows the book without its detail.
            const std::size_t lastPress = script.rfind("press ");
            game.run(script.substr(0, lastPress));
            ASSERT_EQ(game.lastError(), "");
            ASSERT_TRUE(picture.render(&error)) << error;
            const unsigned bright = picture.pixel(frame.bandX, frame.bandY);
            game.run(script.substr(lastPress));
            ASSERT_EQ(game.lastError(), "");
            ASSERT_TRUE(picture.render(&error)) << error;
            const unsigned dimmed = picture.pixel(frame.bandX, frame.bandY);
            // Greyer and darker: no channel rises, red (the backdrop's strongest) falls.
            for (int shift : {16, 8, 0}) {
                EXPECT_LE((dimmed >> shift) & 0xff, (bright >> shift) & 0xff)
                    << std::hex << bright << " -> " << dimmed;
            }
            // Red must fall by more than 8: from 200 to 191 or less. The casts to int keep the
            // subtraction from wrapping round when the bright red is below 8.
            EXPECT_LT(static_cast<int>((dimmed >> 16) & 0xff), static_cast<int>((bright >> 16) & 0xff) - 8)
                << std::hex << bright << " -> " << dimmed;
        }
    }
}
