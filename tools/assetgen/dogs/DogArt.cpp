/*
 * Connects form codes to the drawing classes: the calls that take a code look up its DogLook and
 * hand it on with the caller's context and box. The list of codes is the only state kept here.
 */
#include "tools/assetgen/dogs/DogArt.h"

#include "tools/assetgen/dogs/DogBackdrop.h"
#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogPainter.h"

namespace assetgen {

const std::vector<std::string>& allFormCodes() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> v;
        for (const DogLook& l : dogLooks()) {
            v.push_back(l.code);
        }
        return v;
    }();
    return codes;
}

void drawDog(cairo_t* cr, const std::string& formCode, DogPose pose, double width, double height) {
    DogPainter::frame(cr, dogLook(formCode), pose, width, height);
}

void drawEvolutionPicture(cairo_t* cr, const std::string& formCode, double width, double height) {
    DogBackdrop::evolutionPicture(cr, dogLook(formCode), width, height);
}

void drawCollectionIcon(cairo_t* cr, const std::string& formCode, double width, double height) {
    DogBackdrop::icon(cr, dogLook(formCode), width, height);
}

void drawEmptyCollectionIcon(cairo_t* cr, double width, double height) {
    DogBackdrop::emptyIcon(cr, width, height);
}

}  // namespace assetgen
