/*
 * Turns body units into dog units by scaling with the radii, rotating by the tilt, then moving to
 * body.
 */
#include "tools/assetgen/dogs/DogSkeleton.h"

#include <cmath>

namespace assetgen {

Point DogSkeleton::onBody(double u, double v) const {
    const double x = u * bodyRx;
    const double y = v * bodyRy;
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    return {body.x + x * c - y * s, body.y + x * s + y * c};
}

}  // namespace assetgen
