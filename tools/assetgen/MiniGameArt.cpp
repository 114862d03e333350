// The slider mini game: the gauge, its dog thumb, the tries plate and the scores.
#include <cmath>

#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Pictures.h"

namespace assetgen {

namespace {

// Score zones of the slider, bottom-up in slider units (the game's table).
struct Zone {
    double from, to;
    int points;
};
constexpr Zone kZones[] = {{0, 36, 100},    {36, 99, 50},  {99, 140, 0},   {140, 155, 500}, {155, 237, 0},
                           {237, 252, 500}, {252, 295, 0}, {295, 360, 50}, {360, 387, 100}};

Rgb zoneColor(int points) {
    switch (points) {
        case 100:
            return pal::sky.shade(-0.05);
        case 50:
            return pal::mint;
        case 500:
            return pal::red.shade(0.15);
        default:
            return pal::cream;
    }
}

// A score badge of 130 x 52 with its top left corner at (x, y) of a larger
// picture. The sprite scales about the picture's centre, so a badge drawn off
// the centre flies off it when it grows: the winning badges, which grow to three
// times their size on their way to the top right of the screen, sit low and left
// so that they stay on the screen; "ざんねん", which lands beside the tries plate
// at two and a half times its size, sits high so that it ends above the plate.
void scoreBadge(cairo_t* cr, double x, double y, const std::string& word, const Rgb& base, bool stars) {
    const double w = 130, h = 52;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    badge(cr, 2, 2, w - 4, h - 6, (h - 6) / 2, base);
    if (stars) {
        paintStar(cr, 14, 11, 9, pal::gold, 2);
        paintStar(cr, w - 12, h - 16, 7, pal::gold, 2);
    }
    drawMealTicket(cr, 11, h / 2 - 12, 30, 20, "食");
    TextStyle t;
    t.size = 21;
    t.fill = pal::ink;
    t.strokeWidth = 3;
    drawText(cr, word, w / 2 + 17, h / 2 - 2, t, w - 52);
    cairo_restore(cr);
}

}  // namespace

void addMiniGameArt(DrawerMap& d) {
    d["m_Slider.png"] = [](cairo_t* cr, double w, double h) {
        const double x = 12, bw = w - 24;
        roundedRect(cr, x - 4, 0, bw + 8, h, 14);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        cairo_save(cr);
        roundedRect(cr, x, 3, bw, h - 6, 11);
        cairo_clip(cr);
        for (const Zone& z : kZones) {
            const double top = h - z.to, bottom = h - z.from;
            cairo_rectangle(cr, x, top, bw, bottom - top);
            const Rgb c = zoneColor(z.points);
            fillGradient(cr, c.shade(0.3), c.shade(-0.05), top, bottom);
            cairo_new_path(cr);
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + bw, top);
            setColor(cr, pal::ink, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            if (z.points == 500) {
                drawSparkle(cr, x + bw * 0.25, (top + bottom) / 2, 5, pal::white);
                drawSparkle(cr, x + bw * 0.75, (top + bottom) / 2, 5, pal::white);
            }
        }
        // A shine down the left side of the tube.
        roundedRect(cr, x + 6, 8, 8, h - 16, 4);
        setColor(cr, pal::white, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    d["m_Thumb.png"] = [](cairo_t* cr, double w, double h) {
        // The marker line through the middle shows where the dog stopped.
        roundedRect(cr, 2, h / 2 - 4, w - 4, 8, 4);
        fillGradient(cr, pal::coral.shade(0.2), pal::red, h / 2 - 4, h / 2 + 4);
        strokeOutline(cr, 2);
        drawPuppyFace(cr, w / 2, h / 2, h * 0.42, pal::peach);
    };
    d["m_trycountview.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 3, 3, w - 6, h - 10, (h - 10) / 2, pal::lavender);
        buttonWord(cr, "のこり", 100, h / 2 - 2, 30, 150);
        // The window where the game writes the number of tries: the label
        // stands 100 right of the plate's centre; wide enough for "10".
        cairo_arc(cr, w / 2 + 100, h / 2 - 2, 30, 0, 2 * M_PI);
        fillGradient(cr, pal::white, pal::cream, 0, h);
        strokeOutline(cr, 3);
    };
    d["m_score0.png"] = [](cairo_t* cr, double, double) {
        scoreBadge(cr, 0, 0, "ざんねん", pal::grey, false);
    };
    d["m_score50.png"] = [](cairo_t* cr, double, double h) {
        scoreBadge(cr, 0, h - 52, "+50まい", pal::mint, false);
    };
    d["m_score100.png"] = [](cairo_t* cr, double, double h) {
        scoreBadge(cr, 0, h - 52, "+100まい", pal::sky, true);
    };
    d["m_score500.png"] = [](cairo_t* cr, double, double h) {
        scoreBadge(cr, 0, h - 52, "+500まい", pal::gold, true);
    };
}

}  // namespace assetgen
