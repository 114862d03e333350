#pragma once

#include <array>
#include <vector>

namespace assetgen {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Where one head sits, in dog units; its local frame is a head of radius 10 facing left.
struct HeadPlace {
    Point centre;
    Point neckBase;       // where its neck leaves the body
    double angle = 0.0;   // radians; negative turns the snout down
    double scale = 1.0;   // dog units per head unit
    double shade = 0.0;   // 0 for the head in front, more for heads further back
    bool mirror = false;  // looks back, to the right
    bool main = true;
    bool mouthOpen = false;
};

// The joints of a dog in one pose. Dog units: the ground is y = 0, y grows downwards, so the dog
// stands at negative y, and x = 0 is the middle of the body. The dog faces left.
struct DogSkeleton {
    Point body;
    double bodyRx = 0.0;
    double bodyRy = 0.0;
    double tilt = 0.0;  // negative lowers the chest
    Point neck;         // where the neck leaves the body
    Point tail;         // where the tail leaves the body
    double tailTurn = 0.0;
    // Legs in the order front near, front far, rear near, rear far.
    std::array<Point, 4> hips;
    std::array<Point, 4> feet;
    // Heads from the back to the front; the last is the main head.
    std::vector<HeadPlace> heads;

    // A point given in body units (-1..1 across the body ellipse), turned with the body.
    Point onBody(double u, double v) const;
    const HeadPlace& mainHead() const { return heads.back(); }
};

}  // namespace assetgen
