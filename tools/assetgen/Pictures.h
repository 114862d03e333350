#pragma once

// Small pictures that several images share (the foods appear in the tray, the
// shop and the tutorial pages; tickets and icons on many screens). Each draws
// centred on (cx, cy) within a box of half-size s unless it says otherwise.

#include <cairo.h>

#include <string>

#include "tools/assetgen/Paint.h"

namespace assetgen {

void drawMeat(cairo_t* cr, double cx, double cy, double s);
void drawFrog(cairo_t* cr, double cx, double cy, double s);
void drawCabbage(cairo_t* cr, double cx, double cy, double s);
void drawCaterpillar(cairo_t* cr, double cx, double cy, double s);
void drawDeepSeaFish(cairo_t* cr, double cx, double cy, double s);
void drawGoldLeaf(cairo_t* cr, double cx, double cy, double s);
void drawSweets(cairo_t* cr, double cx, double cy, double s);
// A gold gym ticket in the box (x, y, w, h).
void drawGymTicket(cairo_t* cr, double x, double y, double w, double h);
// A meal ticket (食けん) in the box (x, y, w, h) with `word` on it.
void drawMealTicket(cairo_t* cr, double x, double y, double w, double h, const std::string& word);
// Four-point sparkles.
void drawSparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c);

// Icons for the buttons.
void drawBowlIcon(cairo_t* cr, double cx, double cy, double s);
void drawGaugeIcon(cairo_t* cr, double cx, double cy, double s, bool off);
void drawShopIcon(cairo_t* cr, double cx, double cy, double s);
void drawBookIcon(cairo_t* cr, double cx, double cy, double s);
void drawGearIcon(cairo_t* cr, double cx, double cy, double s);
void drawDumbbell(cairo_t* cr, double cx, double cy, double s);
void drawPuppyFace(cairo_t* cr, double cx, double cy, double s, const Rgb& fur);
// A shiny hand pointing up, for the hints.
void drawPointingHand(cairo_t* cr, double cx, double cy, double s);

}  // namespace assetgen
