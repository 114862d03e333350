// The dog frames, evolution pictures and collection icons, drawn by the dog
// module at the sizes of the manifest.
#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/dogs/DogArt.h"

namespace assetgen {

// Registers one drawing function per file name; nothing is drawn until a caller runs it. A code
// "12" would give dog12s.png, dog12w.png, dog12e.png, shinkaDog12.png and z_icon12.png.
void addDogPictures(DrawerMap& drawers) {
    for (const std::string& code : formCodes()) {
        const struct {
            const char* suffix;
            DogPose pose;
        } poses[] = {{"s", DogPose::Stand}, {"w", DogPose::Walk}, {"e", DogPose::Eat}};
        for (const auto& p : poses) {
            const DogPose pose = p.pose;
            // Code and pose are captured by value because the function outlives this loop; a
            // reference to p would dangle.
            drawers["dog" + code + p.suffix + ".png"] = [code, pose](cairo_t* cr, double w, double h) {
                drawDog(cr, code, pose, w, h);
            };
        }
        drawers["shinkaDog" + code + ".png"] = [code](cairo_t* cr, double w, double h) {
            drawEvolutionPicture(cr, code, w, h);
        };
        drawers["z_icon" + code + ".png"] = [code](cairo_t* cr, double w, double h) {
            drawCollectionIcon(cr, code, w, h);
        };
    }
    // This picture belongs to no form, so it is registered once, outside the loop.
    drawers["z_emp_icon.png"] = [](cairo_t* cr, double w, double h) { drawEmptyCollectionIcon(cr, w, h); };
}

}  // namespace assetgen
