#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/dogs/Rgb.h"

namespace assetgen {

enum class EarShape { Round, Pointed, Floppy, Tall, Silky };
enum class TailShape { Long, Bushy, Curl, Whip, Stub, Devil, Plume };
// On four legs, or up on the hind legs with the front paws free.
enum class Stance { Four, Upright };
// What the free front paws of an upright form do: hold something before the chest, or flex.
enum class Arms { Hold, Flex };
// What stands behind the form in its evolution picture and its collection icon.
enum class Stage { Meadow, Grassland, Branch, DanceFloor, Lab, Space };
// How the heads of a many-headed form sit: bunched behind the main one, side by side along the
// back (each with room for its hat), or fanned out over the shoulders.
enum class HeadLayout { Cluster, Row, Fan };

// What a form wears and carries; each one is drawn by DogOutfit.
enum Outfit : std::uint64_t {
    kLeaf = 1ull << 0,
    kSpeedLines = 1ull << 1,
    kFangs = 1ull << 2,
    kMeat = 1ull << 3,
    kCollar = 1ull << 4,
    kNecktie = 1ull << 5,
    kNewspaper = 1ull << 6,
    kScar = 1ull << 7,
    kShirtTie = 1ull << 8,
    kGlasses = 1ull << 9,
    kBriefcase = 1ull << 10,
    kHeart = 1ull << 11,
    kSunglasses = 1ull << 12,
    kGoldChain = 1ull << 13,
    kGlitter = 1ull << 14,
    kHeadband = 1ull << 15,
    kDumbbell = 1ull << 16,
    kSweat = 1ull << 17,
    kGlow = 1ull << 18,
    kSyringe = 1ull << 19,
    kPearls = 1ull << 20,
    kGuardCap = 1ull << 21,
    kSpikedCollar = 1ull << 22,
    kAfro = 1ull << 23,
    kMusicNotes = 1ull << 24,
    kSparkleJacket = 1ull << 26,
    kDress = 1ull << 27,
    kHairBow = 1ull << 28,
    kLashes = 1ull << 29,
    kHeadset = 1ull << 30,
    kTankTop = 1ull << 31,
    kWristbands = 1ull << 32,
    kLooseHeadband = 1ull << 33,
    kJowls = 1ull << 34,
    kThirdEye = 1ull << 35,
    kClapper = 1ull << 36,
    kSpots = 1ull << 37,
    kHelmet = 1ull << 38,
    kSpaceSuit = 1ull << 39,
    kJetpack = 1ull << 40,
    kStars = 1ull << 41,
    kChefHat = 1ull << 42,
    kBib = 1ull << 43,
    kTongue = 1ull << 44,
    kFork = 1ull << 45,
    kCrown = 1ull << 46,
    kHorns = 1ull << 47,
    kCape = 1ull << 48,
    kBrows = 1ull << 49,
    kFlag = 1ull << 50,
    kSequinSuit = 1ull << 52,
    kCrest = 1ull << 53,
};

// Proportions, colours, pose and outfit of one form. Lengths are in dog units: a grown dog is
// about seventy units long from nose to tail. The fields up to `dancing` are the dog itself, so
// that the forms differ without their props.
struct DogLook {
    std::string code;
    int level = 1;
    Rgb coat;
    Rgb belly;
    Rgb accent;
    Rgb backdrop;       // tint of the icon tile and the evolution picture
    double size = 1.0;  // growth: how much of its frame the form fills
    double bodyLength = 22.0;
    double bodyHeight = 12.0;
    double legLength = 13.0;
    double legWidth = 4.0;
    double headSize = 11.0;
    double snout = 1.0;
    double eye = 1.0;
    EarShape ears = EarShape::Pointed;
    TailShape tail = TailShape::Curl;
    bool scruffy = false;
    int heads = 1;
    HeadLayout headLayout = HeadLayout::Cluster;
    double muscle = 0.0;
    double fat = 0.0;
    Stance stance = Stance::Four;
    Arms arms = Arms::Hold;
    double headLift = 0.0;     // radians the head is raised when standing (a howl, a proud nose)
    bool mane = false;         // a ruff of long fur round the neck
    bool saddle = false;       // a dark patch over the back, in the accent colour
    bool glowingEyes = false;  // eyes that shine in the dark
    bool grin = false;         // a wide smile of white teeth
    bool dancing = false;      // stands with one front paw up in a dance step
    Stage stage = Stage::Meadow;
    std::uint64_t outfit = 0;

    bool has(Outfit o) const { return (outfit & o) != 0; }
};

// The twenty forms in lineage order.
const std::vector<DogLook>& dogLooks();
// The look of a form code; throws std::invalid_argument naming an unknown code.
const DogLook& dogLook(const std::string& code);

}  // namespace assetgen
