// Stand-in dogs: a round body, head, ears and tail in a colour per form.
#include <cmath>

#include "tools/assetgen/DogArtBridge.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// Hashes the code with base 31 and takes the remainder by 10, so a code gets the same colour on
// every run. For "ab", 97 * 31 + 98 = 3105, which picks index 5, mint. Different codes can share a
// colour, and an empty one gives index 0, peach.
Rgb formColor(const std::string& code) {
    const Rgb colors[] = {pal::peach, pal::butter, pal::brown,    pal::sand,  pal::pink,
                          pal::mint,  pal::sky,    pal::lavender, pal::coral, pal::gold};
    unsigned h = 0;
    // The cast keeps bytes above 127 from going negative where char is signed.
    for (char c : code) h = h * 31 + static_cast<unsigned char>(c);
    return colors[h % 10];
}

// Draws in a fixed 200 by 180 space that is stretched to w by h, so other proportions distort the
// dog.
void simpleDog(cairo_t* cr, const std::string& code, DogPose pose, double w, double h) {
    const Rgb c = formColor(code);
    cairo_save(cr);
    cairo_scale(cr, w / 200.0, h / 180.0);
    const double bob = pose == DogPose::Walk ? -6 : 0;
    const double headY = pose == DogPose::Eat ? 110 : 70;
    // Legs.
    for (double lx : {70.0, 95.0, 125.0, 150.0}) {
        // Walking moves the legs at 70 and 95 left and those at 125 and 150 right.
        const double swing = pose == DogPose::Walk ? (lx < 110 ? -8 : 8) : 0;
        roundedRect(cr, lx - 8 + swing, 120 + bob, 16, 45, 8);
        fillGradient(cr, c, c.shade(-0.1), 120, 165);
        strokeOutline(cr, 3);
    }
    // The scale turns a unit circle into an ellipse; restoring before the stroke keeps the outline
    // evenly thick, and cairo keeps the path across the restore.
    cairo_save(cr);
    cairo_translate(cr, 115, 110 + bob);
    cairo_scale(cr, 60, 34);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillGradient(cr, c.shade(0.3), c, 76, 144);
    strokeOutline(cr, 3);
    cairo_arc(cr, 60, headY + bob, 32, 0, 2 * M_PI);
    fillGradient(cr, c.shade(0.3), c, headY - 32, headY + 32);
    strokeOutline(cr, 3);
    setColor(cr, pal::ink);
    cairo_arc(cr, 50, headY - 4 + bob, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 30, headY + 6 + bob, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    TextStyle s;
    s.size = 26;
    s.strokeWidth = 2;
    drawText(cr, code, 120, 108 + bob, s);
    cairo_restore(cr);
}

}  // namespace

const std::vector<std::string>& allFormCodes() {
    return formCodes();
}

void drawDog(cairo_t* cr, const std::string& formCode, DogPose pose, double width, double height) {
    simpleDog(cr, formCode, pose, width, height);
}

void drawEvolutionPicture(cairo_t* cr, const std::string& formCode, double width, double height) {
    roundedRect(cr, 10, 10, width - 20, height - 20, 40);
    fillGradient(cr, pal::butter.shade(0.5), pal::peach, 10, height - 10);
    strokeOutline(cr, 4);
    cairo_save(cr);
    cairo_translate(cr, width * 0.1, height * 0.25);
    // With the 10% offset, 80% of the width centres the dog.
    simpleDog(cr, formCode, DogPose::Stand, width * 0.8, height * 0.6);
    cairo_restore(cr);
}

void drawCollectionIcon(cairo_t* cr, const std::string& formCode, double width, double height) {
    badge(cr, 4, 4, width - 8, height - 10, 16, pal::cream);
    cairo_save(cr);
    cairo_translate(cr, 8, 12);
    // Width must exceed 16 and height 30, or the scale stops being positive.
    simpleDog(cr, formCode, DogPose::Stand, width - 16, height - 30);
    cairo_restore(cr);
}

void drawEmptyCollectionIcon(cairo_t* cr, double width, double height) {
    badge(cr, 4, 4, width - 8, height - 10, 16, pal::grey);
    buttonWord(cr, "?", width / 2, height / 2 - 3, height * 0.5, width * 0.8);
}

}  // namespace assetgen
