#include "tools/assetgen/dogs/DogLook.h"

#include <stdexcept>

namespace assetgen {

namespace {

DogLook look(const char* code, int level, std::uint32_t coat, std::uint32_t belly, std::uint32_t accent,
             std::uint32_t backdrop) {
    DogLook l;
    l.code = code;
    l.level = level;
    l.coat = Rgb::hex(coat);
    l.belly = Rgb::hex(belly);
    l.accent = Rgb::hex(accent);
    l.backdrop = Rgb::hex(backdrop);
    return l;
}

std::vector<DogLook> buildLooks() {
    std::vector<DogLook> all;

    // The small tree-climbing ancestor: long low body, short legs, big eyes, a long ringed tail.
    DogLook l = look("1", 1, 0xd8b08a, 0xf6e7d3, 0x9c7455, 0xd9efc8);
    l.size = 0.8;
    l.bodyLength = 21.0;
    l.bodyHeight = 9.5;
    l.legLength = 8.0;
    l.legWidth = 3.2;
    l.headSize = 10.5;
    l.snout = 0.75;
    l.eye = 1.55;
    l.ears = EarShape::Round;
    l.tail = TailShape::Long;
    l.outfit = kLeaf | kStripes | kBranch;
    all.push_back(l);

    // Bigger, long-legged, built to run.
    l = look("2", 2, 0xe7ab72, 0xfbe9d2, 0xb97b4a, 0xfde3c4);
    l.size = 0.84;
    l.bodyLength = 21.0;
    l.bodyHeight = 10.0;
    l.legLength = 18.0;
    l.legWidth = 3.3;
    l.headSize = 10.0;
    l.snout = 1.15;
    l.eye = 1.15;
    l.ears = EarShape::Pointed;
    l.tail = TailShape::Whip;
    l.outfit = kSpeedLines;
    all.push_back(l);

    // The meat-eater among plant-eaters: wolf grey, fangs, a bone of meat.
    l = look("3", 3, 0xa4adc2, 0xeaedf3, 0x717c95, 0xdfe6f3);
    l.size = 0.93;
    l.bodyLength = 23.0;
    l.bodyHeight = 12.0;
    l.legLength = 15.0;
    l.legWidth = 4.0;
    l.headSize = 11.0;
    l.snout = 1.35;
    l.eye = 0.95;
    l.ears = EarShape::Pointed;
    l.tail = TailShape::Bushy;
    l.scruffy = true;
    l.outfit = kFangs | kMeat | kBrows;
    all.push_back(l);

    // The modern dog: a round-faced pet with a curled tail and a red collar.
    l = look("4", 4, 0xf2b97e, 0xfff5e6, 0xd98f53, 0xffe9d6);
    l.size = 1.0;
    l.headSize = 12.0;
    l.snout = 0.9;
    l.eye = 1.15;
    l.outfit = kCollar;
    all.push_back(l);

    // Stays in town and finds work: hard hat and safety vest.
    l = look("A5", 5, 0xe9c486, 0xfff3dd, 0xc4955a, 0xfff0b8);
    l.headSize = 12.0;
    l.ears = EarShape::Floppy;
    l.tail = TailShape::Curl;
    l.outfit = kHardHat | kSafetyVest;
    all.push_back(l);

    // Goes back to the wild, alone: scruffy, scarred, bushy-tailed.
    l = look("B5", 5, 0xb98b68, 0xe8d4bb, 0x7f5b40, 0xe3ecd0);
    l.bodyLength = 23.0;
    l.legLength = 14.0;
    l.snout = 1.2;
    l.tail = TailShape::Bushy;
    l.scruffy = true;
    l.outfit = kScar | kBrows | kFangs | kCrest;
    all.push_back(l);

    // The office worker after five: shirt, loosened tie, glasses, rosy from the party.
    l = look("A6", 6, 0xdcc7a8, 0xf8efe2, 0xb09473, 0xe2e6f8);
    l.headSize = 12.0;
    l.ears = EarShape::Floppy;
    l.tail = TailShape::Whip;
    l.outfit = kShirtTie | kGlasses | kBriefcase;
    all.push_back(l);

    // The loner with a second head for company.
    l = look("B6", 6, 0xc9906c, 0xf1dcc7, 0x8e5e42, 0xf6dccf);
    l.bodyLength = 24.0;
    l.bodyHeight = 13.0;
    l.legLength = 14.0;
    l.snout = 1.15;
    l.tail = TailShape::Bushy;
    l.scruffy = true;
    l.heads = 2;
    l.outfit = kHeart | kBrows;
    all.push_back(l);

    // The nightlife star: sunglasses, gold chain, a purple jacket and glitter.
    l = look("A7", 7, 0xf5e2c8, 0xfffaf2, 0xd8b993, 0xeadcf6);
    l.headSize = 12.0;
    l.ears = EarShape::Floppy;
    l.tail = TailShape::Whip;
    l.outfit = kSunglasses | kGoldChain | kGlitter | kPurpleJacket;
    all.push_back(l);

    // The gym-goer: big chest, headband, a dumbbell in the mouth.
    l = look("B7", 7, 0xe5ab7b, 0xfbe6d1, 0xb8784c, 0xffdcd2);
    l.bodyLength = 23.0;
    l.bodyHeight = 13.5;
    l.legWidth = 5.2;
    l.muscle = 1.0;
    l.tail = TailShape::Stub;
    l.outfit = kHeadband | kDumbbell | kSweat | kWristbands;
    all.push_back(l);

    // Changed by a bad vet's injection: pale green, glowing, the syringe still in its back.
    l = look("C7", 7, 0xbcd9a4, 0xeef7e4, 0x86ad70, 0xdaf5e0);
    l.ears = EarShape::Tall;
    l.tail = TailShape::Whip;
    l.eye = 1.2;
    l.outfit = kGlow | kSyringe | kPlaster | kSpots;
    all.push_back(l);

    // The three-headed hell-hound on guard duty: guard caps and spiked collars.
    l = look("D7", 7, 0x908ead, 0xdcdae9, 0x615f80, 0xdcdaf0);
    l.bodyLength = 24.0;
    l.bodyHeight = 13.5;
    l.legLength = 14.0;
    l.legWidth = 4.6;
    l.headSize = 10.5;
    l.tail = TailShape::Bushy;
    l.heads = 3;
    l.outfit = kGuardCap | kSpikedCollar | kBrows;
    all.push_back(l);

    // The dance star: afro, sparkling jacket, one paw up, music all around.
    l = look("A8", 8, 0xf6d47a, 0xfff6dc, 0xd7ad4a, 0xfbe0f0);
    l.headSize = 12.0;
    l.ears = EarShape::Floppy;
    l.tail = TailShape::Whip;
    l.outfit = kAfro | kSparkleJacket | kMusicNotes | kDanceStep;
    all.push_back(l);

    // The night-club host: dark suit, bow tie, long lashes and a rose in the mouth.
    l = look("B8", 8, 0xf7c9d5, 0xfff0f4, 0xe09aae, 0xf4d8e4);
    l.headSize = 12.0;
    l.ears = EarShape::Floppy;
    l.tail = TailShape::Whip;
    l.outfit = kSuit | kRose | kLashes | kGlitter;
    all.push_back(l);

    // The TV gym trainer: huge muscles, a tank top and a microphone headset.
    l = look("C8", 8, 0xdc9d6f, 0xf8dfc8, 0xa96a42, 0xdceaff);
    l.bodyLength = 24.0;
    l.bodyHeight = 15.0;
    l.legLength = 14.0;
    l.legWidth = 6.2;
    l.headSize = 11.5;
    l.muscle = 2.0;
    l.tail = TailShape::Stub;
    l.outfit = kTankTop | kHeadset | kWristbands | kSweat;
    all.push_back(l);

    // Muscles turned to fat: a ball of a dog on tiny legs, the old headband slipping.
    l = look("D8", 8, 0xf1c59c, 0xfff1e2, 0xcc966a, 0xfff0d0);
    l.bodyLength = 23.0;
    l.bodyHeight = 20.0;
    l.legLength = 6.0;
    l.legWidth = 5.5;
    l.headSize = 12.5;
    l.snout = 0.85;
    l.fat = 1.0;
    l.tail = TailShape::Stub;
    l.outfit = kLooseHeadband | kJowls | kSweat;
    all.push_back(l);

    // Grown from a lab cell to star in films: lavender, spotted, three-eyed, clapperboard in paw.
    l = look("E8", 8, 0xcbbbe9, 0xf1ebfb, 0x9a86c8, 0xe0f4ec);
    l.ears = EarShape::Tall;
    l.tail = TailShape::Whip;
    l.eye = 1.1;
    l.outfit = kThirdEye | kClapper | kSpots | kGlow;
    all.push_back(l);

    // The space traveller: helmet, suit, jetpack, stars.
    l = look("F8", 8, 0xf0c08e, 0xfff2e2, 0xcf9462, 0xd6def7);
    l.headSize = 11.5;
    l.tail = TailShape::Curl;
    l.outfit = kHelmet | kSpaceSuit | kJetpack | kStars;
    all.push_back(l);

    // The gourmet guard: three heads in chef's hats, a napkin, tongues out, a fork.
    l = look("G8", 8, 0xaaa5cb, 0xe6e4f3, 0x7a769f, 0xfbe7d1);
    l.bodyLength = 24.0;
    l.bodyHeight = 14.5;
    l.legLength = 13.0;
    l.legWidth = 4.8;
    l.headSize = 10.5;
    l.fat = 0.4;
    l.tail = TailShape::Bushy;
    l.heads = 3;
    l.outfit = kChefHat | kBib | kTongue | kFork;
    all.push_back(l);

    // The demon king of many heads: purple, horned, crowned and caped.
    l = look("H8", 8, 0x9477b8, 0xdccdef, 0x5f4586, 0xe6d8f2);
    l.bodyLength = 25.0;
    l.bodyHeight = 14.0;
    l.legLength = 14.0;
    l.legWidth = 4.8;
    l.headSize = 10.0;
    l.tail = TailShape::Devil;
    l.heads = 5;
    l.outfit = kCrown | kHorns | kCape | kFangs | kBrows;
    all.push_back(l);

    return all;
}

}  // namespace

const std::vector<DogLook>& dogLooks() {
    static const std::vector<DogLook> looks = buildLooks();
    return looks;
}

const DogLook& dogLook(const std::string& code) {
    for (const DogLook& l : dogLooks()) {
        if (l.code == code) {
            return l;
        }
    }
    throw std::invalid_argument("unknown dog form code \"" + code + "\"");
}

}  // namespace assetgen
