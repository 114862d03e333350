#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace assetgen {

// Draws one picture into a width x height box whose origin is the top-left
// corner (cairo's y runs down).
using Drawer = std::function<void(cairo_t* cr, double width, double height)>;
using DrawerMap = std::map<std::string, Drawer>;

// Each art file adds the drawers of its pictures, keyed by file name.
void addScreenArt(DrawerMap& drawers);
void addButtonArt(DrawerMap& drawers);
void addItemArt(DrawerMap& drawers);
void addMiniGameArt(DrawerMap& drawers);
void addStoryArt(DrawerMap& drawers);
void addDogPictures(DrawerMap& drawers);
void addBackdropArt(DrawerMap& drawers);

// Every drawer: images and sheet frames.
const DrawerMap& allDrawers();

// Draws a registered picture into the box (x, y, w, h) of another picture,
// scaled from its own size; used where one picture shows another.
void drawNamed(cairo_t* cr, const std::string& name, double x, double y, double w, double h);

}  // namespace assetgen
