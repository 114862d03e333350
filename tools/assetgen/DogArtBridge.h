#pragma once

// The dog pictures come from tools/assetgen/dogs/; until that module is in the
// tree the generator draws simple stand-ins with the same interface.
#if __has_include("tools/assetgen/dogs/DogArt.h")
#include "tools/assetgen/dogs/DogArt.h"
#else
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {
enum class DogPose { Stand, Walk, Eat };
const std::vector<std::string>& allFormCodes();
void drawDog(cairo_t* cr, const std::string& formCode, DogPose pose, double width, double height);
void drawEvolutionPicture(cairo_t* cr, const std::string& formCode, double width, double height);
void drawCollectionIcon(cairo_t* cr, const std::string& formCode, double width, double height);
void drawEmptyCollectionIcon(cairo_t* cr, double width, double height);
}  // namespace assetgen
#endif
