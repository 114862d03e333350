/*
 * Renders the dog drawings into memory with cairo and judges them by their pixels. A draw call
 * goes through render, which copies the canvas into a Render; inkOf, difference,
 * silhouetteDifference and inkColour then reduce that to numbers the tests hold against
 * thresholds. The head layout test works on the figure's geometry instead, without drawing. No
 * reference images are kept, so a change of art passes as long as the frames stay in their boxes,
 * distinct and repeatable.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/dogs/DogArt.h"
#include "tools/assetgen/dogs/DogFigure.h"
#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogPainter.h"

namespace {

using assetgen::DogPose;

constexpr DogPose kPoses[] = {DogPose::Stand, DogPose::Walk, DogPose::Eat};

// A drawing rendered into a box that sits `margin` pixels inside a larger transparent canvas, so
// that ink spilling out of the box can be seen.
struct Render {
    // Width and height are those of the box. The canvas is larger by the margin on each side, and
    // pixels holds the whole canvas row by row.
    int width = 0;
    int height = 0;
    int margin = 0;
    std::vector<std::uint32_t> pixels;

    // Takes canvas coordinates, margin included, so the box's top left pixel is (margin, margin).
    // With a width of 200 and a margin of 8 a row has 216 pixels, and (8, 8) is at index 8 * 216 +
    // 8 = 1736. ARGB32 keeps alpha in the top byte of the native 32-bit value.
    std::uint8_t alpha(int x, int y) const { return pixels[y * (width + 2 * margin) + x] >> 24; }
    bool inBox(int x, int y) const {
        return x >= margin && y >= margin && x < margin + width && y < margin + height;
    }
};

// The draw callback gets the box's size, not the canvas's, and no clip is set here, so a drawing
// that overshoots leaves its ink in the margin where inkOf can count it.
Render render(const std::function<void(cairo_t*, double, double)>& draw, int width, int height,
              int margin = 8) {
    const int w = width + 2 * margin;
    const int h = height + 2 * margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Moves the origin to the box's corner, so that drawing code can work from (0, 0) and negative
    // coordinates land in the margin.
    cairo_translate(cr, margin, margin);
    draw(cr, width, height);
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly, as pending drawing may
    // not have reached it yet.
    cairo_surface_flush(surface);
    Render r{width, height, margin, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        // Stride is in bytes and may be more than w * 4, so each row is found through it, while
        // the copy is packed without gaps.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            r.pixels[static_cast<std::size_t>(y) * w + x] = row[x];
        }
    }
    // The data pointer belongs to the surface, so this must come after the copy.
    cairo_surface_destroy(surface);
    return r;
}

Render frame(const std::string& code, DogPose pose, int width = 200, int height = 180) {
    return render([&](cairo_t* cr, double w, double h) { assetgen::drawDog(cr, code, pose, w, h); }, width,
                  height);
}

struct Ink {
    int inside = 0;
    int outside = 0;
    int lowestRow = -1;
};

// Counts over the whole canvas. A blank render gives zero counts and leaves lowestRow at -1.
Ink inkOf(const Render& r) {
    Ink ink;
    for (int y = 0; y < r.height + 2 * r.margin; ++y) {
        for (int x = 0; x < r.width + 2 * r.margin; ++x) {
            // Alpha of 8 or less is ignored, so the faintest traces of antialiasing count neither
            // as ink nor as spill.
            if (r.alpha(x, y) > 8) {
                (r.inBox(x, y) ? ink.inside : ink.outside) += 1;
                // Rows are visited from top to bottom, so the last assignment that stands is the
                // lowest inked row. It is a canvas row, comparable only between renders with the
                // same height and margin.
                ink.lowestRow = y;
            }
        }
    }
    return ink;
}

// Share of the box whose pixels differ between two renders of the same size.
double difference(const Render& a, const Render& b) {
    // Compares pixels exactly, so the slightest change of shade counts as much as a new shape. b
    // is indexed by a's length, so both must have the same size and margin.
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return static_cast<double>(differing) / (a.width * a.height);
}

TEST(DogArt, FormCodesFollowTheLineage) {
    const std::vector<std::string> expected = {"1",  "2",  "3",  "4",  "A5", "B5", "A6", "B6", "A7", "B7",
                                               "C7", "D7", "A8", "B8", "C8", "D8", "E8", "F8", "G8", "H8"};
    EXPECT_EQ(assetgen::allFormCodes(), expected);
}

// Each frame is a real drawing that stays inside its box, whatever the box's shape.
TEST(DogArt, EveryFrameDrawsInsideItsBox) {
    struct Size {
        int w;
        int h;
    };
    // One box near square, one wide and one tall, so that fitting is tried when height is the
    // limit as well as when width is.
    for (const Size size : {Size{200, 180}, Size{320, 110}, Size{90, 170}}) {
        for (const std::string& code : assetgen::allFormCodes()) {
            for (DogPose pose : kPoses) {
                const Ink ink = inkOf(frame(code, pose, size.w, size.h));
                SCOPED_TRACE(code + " pose " + std::to_string(static_cast<int>(pose)) + " in " +
                             std::to_string(size.w) + "x" + std::to_string(size.h));
                // Guards against blank or tiny drawings: a 200x180 box needs more than 1200 inked
                // pixels.
                EXPECT_GT(ink.inside, size.w * size.h / 30);
                EXPECT_EQ(ink.outside, 0);
            }
        }
    }
}

// The game swaps a form's frames in place: they must differ, yet stand on the same ground line.
TEST(DogArt, PosesOfAFormDifferAndShareTheGround) {
    for (const std::string& code : assetgen::allFormCodes()) {
        SCOPED_TRACE(code);
        const Render stand = frame(code, DogPose::Stand);
        const Render walk = frame(code, DogPose::Walk);
        const Render eat = frame(code, DogPose::Eat);
        // For the default 200x180 frame, 0.02 means more than 720 differing pixels.
        EXPECT_GT(difference(stand, walk), 0.02);
        EXPECT_GT(difference(stand, eat), 0.02);
        EXPECT_GT(difference(walk, eat), 0.02);
        const int ground = inkOf(stand).lowestRow;
        EXPECT_NEAR(inkOf(walk).lowestRow, ground, 1);
        EXPECT_NEAR(inkOf(eat).lowestRow, ground, 1);
    }
}

// A head laid out in a row or a fan must be seen, and counted, as a head of its own: none may sit
// mostly behind another, in any pose. Heads in a row stand side by side, so that the hat each one
// wears rises clear of its neighbours' instead of behind them.
TEST(DogArt, HeadsLaidOutApartStandClearOfEachOther) {
    int forms = 0;
    for (const assetgen::DogLook& look : assetgen::dogLooks()) {
        if (look.headLayout == assetgen::HeadLayout::Cluster) {
            continue;
        }
        ++forms;
        for (DogPose pose : kPoses) {
            SCOPED_TRACE(look.code + " pose " + std::to_string(static_cast<int>(pose)));
            const assetgen::DogFigure figure(look, pose);
            const auto& heads = figure.skeleton().heads;
            // Stops the test here on a wrong count, since the pair checks below would pass with no
            // heads at all.
            ASSERT_EQ(static_cast<int>(heads.size()), look.heads);
            for (std::size_t i = 0; i < heads.size(); ++i) {
                for (std::size_t j = i + 1; j < heads.size(); ++j) {
                    const double dx = std::abs(heads[i].centre.x - heads[j].centre.x);
                    const double d = std::hypot(dx, heads[i].centre.y - heads[j].centre.y);
                    // Takes a head's radius as 10 times its scale. Two heads of scale 1 give 20,
                    // so a row needs their centres 17 apart sideways, while the other layout needs
                    // 18 in any direction.
                    const double radii = 10.0 * (heads[i].scale + heads[j].scale);
                    if (look.headLayout == assetgen::HeadLayout::Row) {
                        EXPECT_GE(dx, 0.85 * radii) << "heads " << i << " and " << j;
                    } else {
                        EXPECT_GE(d, 0.9 * radii) << "heads " << i << " and " << j;
                    }
                }
            }
        }
    }
    // Also keeps the test from passing emptily if the looks stop using these layouts.
    EXPECT_EQ(forms, 2);  // the three-headed gourmet guard and the demon king of countless heads
}

TEST(DogArt, NoTwoFormsLookAlike) {
    const auto& codes = assetgen::allFormCodes();
    std::vector<Render> stands;
    std::vector<Render> icons;
    for (const std::string& code : codes) {
        stands.push_back(frame(code, DogPose::Stand));
        icons.push_back(
            render([&](cairo_t* cr, double w, double h) { assetgen::drawCollectionIcon(cr, code, w, h); },
                   100, 100));
    }
    // Must be added last: icons[i] pairs with codes[i], and icons.back() below stands for the
    // empty icon.
    icons.push_back(render(
        [](cairo_t* cr, double w, double h) { assetgen::drawEmptyCollectionIcon(cr, w, h); }, 100, 100));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            EXPECT_GT(difference(stands[i], stands[j]), 0.05) << codes[i] << " and " << codes[j];
        }
        EXPECT_GT(difference(icons[i], icons.back()), 0.05) << codes[i] << " and the empty icon";
    }
}

// The dog itself, without what it wears or carries: the stand frame with no outfit.
Render bare(const std::string& code) {
    // A local copy, so clearing the outfit doesn't touch the look that other tests draw from. The
    // painter is called directly because drawDog takes a form code and not a look.
    assetgen::DogLook look = assetgen::dogLook(code);
    look.outfit = 0;
    return render(
        [&](cairo_t* cr, double w, double h) { assetgen::DogPainter::frame(cr, look, DogPose::Stand, w, h); },
        200, 180, 0);
}

// Share of the two silhouettes' union that only one of them covers.
double silhouetteDifference(const Render& a, const Render& b) {
    int either = 0;
    int one = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // A pixel belongs to the silhouette when it is more than about half opaque. Shapes of 100
        // and 80 pixels that share 60 have a union of 120, of which 60 are covered once, giving
        // 0.5.
        const bool inA = (a.pixels[i] >> 24) > 128;
        const bool inB = (b.pixels[i] >> 24) > 128;
        either += inA || inB ? 1 : 0;
        one += inA != inB ? 1 : 0;
    }
    return either ? static_cast<double>(one) / either : 0.0;
}

// Mean colour of the ink, in 0..255 per channel.
std::array<double, 3> inkColour(const Render& r) {
    std::array<double, 3> sum{};
    int n = 0;
    for (std::uint32_t p : r.pixels) {
        const std::uint32_t a = p >> 24;
        // Cairo stores colour premultiplied by alpha, so translucent edge pixels would read darker
        // than their paint. Only nearly opaque ones enter the mean.
        if (a < 250) continue;
        sum[0] += (p >> 16) & 0xff;
        sum[1] += (p >> 8) & 0xff;
        sum[2] += p & 0xff;
        ++n;
    }
    for (double& c : sum) c = n ? c / n : 0.0;
    return sum;
}

// Stripped of their props, any two forms still differ clearly in shape or in colour, and no two
// share both: each is known by the dog itself.
TEST(DogArt, FormsDifferWithoutTheirProps) {
    const auto& codes = assetgen::allFormCodes();
    std::vector<Render> dogs;
    for (const std::string& code : codes) dogs.push_back(bare(code));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            const double shape = silhouetteDifference(dogs[i], dogs[j]);
            const std::array<double, 3> a = inkColour(dogs[i]);
            const std::array<double, 3> b = inkColour(dogs[j]);
            // Straight-line distance in RGB. Channel gaps of 30, 20 and 20 give about 41.2 and
            // pass on colour alone; 20, 20 and 20 give about 34.6, and the shapes must then differ
            // by more than 0.3.
            const double colour = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_TRUE(shape > 0.3 || colour > 40.0)
                << codes[i] << " and " << codes[j] << ": silhouettes differ by " << shape << ", colours by "
                << colour;
        }
    }
}

TEST(DogArt, PicturesAndIconsFillTheirBoxesOnly) {
    const std::vector<std::pair<std::string, Render>> renders = [] {
        std::vector<std::pair<std::string, Render>> v;
        for (const std::string& code : {std::string("1"), std::string("B6"), std::string("H8")}) {
            v.emplace_back("shinkaDog" + code,
                           render([&](cairo_t* cr, double w,
                                      double h) { assetgen::drawEvolutionPicture(cr, code, w, h); },
                                  600, 700));
            v.emplace_back(
                "z_icon" + code,
                render([&](cairo_t* cr, double w, double h) { assetgen::drawCollectionIcon(cr, code, w, h); },
                       100, 100));
        }
        v.emplace_back("z_emp_icon", render([](cairo_t* cr, double w,
                                               double h) { assetgen::drawEmptyCollectionIcon(cr, w, h); },
                                            100, 100));
        return v;
    }();
    for (const auto& [name, r] : renders) {
        SCOPED_TRACE(name);
        const Ink ink = inkOf(r);
        // Unlike the dog frames, these must ink over half of their box and be fully opaque at its
        // centre.
        EXPECT_GT(ink.inside, r.width * r.height / 2);
        EXPECT_EQ(ink.outside, 0);
        EXPECT_EQ(r.alpha(r.margin + r.width / 2, r.margin + r.height / 2), 255);
    }
}

TEST(DogArt, SameInputsGiveTheSameBytes) {
    for (const std::string& code : {std::string("2"), std::string("C7"), std::string("G8")}) {
        // Each side is rendered afresh, so unseeded randomness or state carried from one call into
        // the next would show as a mismatch.
        EXPECT_EQ(frame(code, DogPose::Walk).pixels, frame(code, DogPose::Walk).pixels) << code;
        const auto picture = [&](cairo_t* cr, double w, double h) {
            assetgen::drawEvolutionPicture(cr, code, w, h);
        };
        EXPECT_EQ(render(picture, 300, 350).pixels, render(picture, 300, 350).pixels) << code;
    }
}

TEST(DogArt, UnknownFormCodeIsRefusedByName) {
    const std::vector<std::function<void(cairo_t*)>> calls = {
        [](cairo_t* cr) { assetgen::drawDog(cr, "Z9", DogPose::Stand, 100, 100); },
        [](cairo_t* cr) { assetgen::drawEvolutionPicture(cr, "Z9", 100, 100); },
        [](cairo_t* cr) { assetgen::drawCollectionIcon(cr, "Z9", 100, 100); },
        [](cairo_t* cr) { assetgen::drawDog(cr, "", DogPose::Eat, 100, 100); },
    };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    for (const auto& call : calls) {
        // Only invalid_argument is caught; another exception type would leave the loop and fail
        // the test. The message must mention "form code", for the empty code too.
        try {
            call(cr);
            ADD_FAILURE() << "no error for an unknown form code";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("form code"), std::string::npos) << e.what();
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(DogArt, EmptyBoxDrawsNothing) {
    for (const auto& [w, h] : {std::pair{0, 50}, std::pair{50, 0}}) {
        // The canvas is a real 60x60 box, but the callback ignores that size and hands drawDog a
        // zero width or height. Ink is summed inside and outside, so a stray mark in the margin
        // fails too.
        const Render r = render(
            [&](cairo_t* cr, double, double) { assetgen::drawDog(cr, "4", DogPose::Stand, w, h); }, 60, 60);
        EXPECT_EQ(inkOf(r).inside + inkOf(r).outside, 0) << w << "x" << h;
    }
}

}  // namespace
