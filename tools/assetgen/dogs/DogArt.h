#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

enum class DogPose { Stand, Walk, Eat };

// The twenty form codes in lineage order: "1","2","3","4","A5","B5","A6","B6","A7","B7","C7","D7",
// "A8","B8","C8","D8","E8","F8","G8","H8".
const std::vector<std::string>& allFormCodes();

// Every function below draws at the context's current origin into a width x height box and throws
// std::invalid_argument for a form code that is not one of allFormCodes().

// The form facing LEFT, centred in the box on a transparent background. The three poses of a form
// share one scale and one ground line, so the frames can be swapped in place.
void drawDog(cairo_t* cr, const std::string& formCode, DogPose pose, double width, double height);
// "shinkaDog<code>.png": the dog large on a celebratory round medallion; the corners stay clear.
void drawEvolutionPicture(cairo_t* cr, const std::string& formCode, double width, double height);
// "z_icon<code>.png": a framed collection-book tile of the form.
void drawCollectionIcon(cairo_t* cr, const std::string& formCode, double width, double height);
// "z_emp_icon.png": the tile of a form not yet reached: a dog silhouette and a question mark.
void drawEmptyCollectionIcon(cairo_t* cr, double width, double height);

}  // namespace assetgen
