#include "tools/assetgen/dogs/DogLook.h"

#include <stdexcept>

namespace assetgen {

namespace {

using E = EarShape;
using T = TailShape;
constexpr Rgb c(std::uint32_t rgb) {
    return Rgb::hex(rgb);
}

std::vector<DogLook> buildLooks() {
    return {
        // clang-format off
        // The small tree-climbing ancestor: long low body, short legs, big eyes, a long ringed tail.
        {.code = "1", .level = 1, .coat = c(0xd8b08a), .belly = c(0xf6e7d3), .accent = c(0x9c7455),
         .backdrop = c(0xd9efc8), .size = 0.8, .bodyLength = 21.0, .bodyHeight = 9.5, .legLength = 8.0,
         .legWidth = 3.2, .headSize = 10.5, .snout = 0.75, .eye = 1.55, .ears = E::Round, .tail = T::Long,
         .outfit = kLeaf | kStripes | kBranch},
        // Bigger, long-legged, built to run.
        {.code = "2", .level = 2, .coat = c(0xe7ab72), .belly = c(0xfbe9d2), .accent = c(0xb97b4a),
         .backdrop = c(0xfde3c4), .size = 0.84, .bodyLength = 21.0, .bodyHeight = 10.0, .legLength = 18.0,
         .legWidth = 3.3, .headSize = 10.0, .snout = 1.15, .eye = 1.15, .ears = E::Pointed, .tail = T::Whip,
         .outfit = kSpeedLines},
        // The meat-eater among plant-eaters: wolf grey, fangs, a bone of meat.
        {.code = "3", .level = 3, .coat = c(0xa4adc2), .belly = c(0xeaedf3), .accent = c(0x717c95),
         .backdrop = c(0xdfe6f3), .size = 0.93, .bodyLength = 23.0, .bodyHeight = 12.0, .legLength = 15.0,
         .legWidth = 4.0, .headSize = 11.0, .snout = 1.35, .eye = 0.95, .ears = E::Pointed, .tail = T::Bushy,
         .scruffy = true, .outfit = kFangs | kMeat | kBrows},
        // The modern dog: a round-faced pet with a curled tail and a red collar.
        {.code = "4", .level = 4, .coat = c(0xf2b97e), .belly = c(0xfff5e6), .accent = c(0xd98f53),
         .backdrop = c(0xffe9d6), .size = 1.0, .headSize = 12.0, .snout = 0.9, .eye = 1.15,
         .outfit = kCollar},
        // Stays in town and finds work: hard hat and safety vest.
        {.code = "A5", .level = 5, .coat = c(0xe9c486), .belly = c(0xfff3dd), .accent = c(0xc4955a),
         .backdrop = c(0xfff0b8), .headSize = 12.0, .ears = E::Floppy, .tail = T::Curl,
         .outfit = kHardHat | kSafetyVest},
        // Goes back to the wild, alone: scruffy, scarred, bushy-tailed.
        {.code = "B5", .level = 5, .coat = c(0xb98b68), .belly = c(0xe8d4bb), .accent = c(0x7f5b40),
         .backdrop = c(0xe3ecd0), .bodyLength = 23.0, .legLength = 14.0, .snout = 1.2, .tail = T::Bushy,
         .scruffy = true, .outfit = kScar | kBrows | kFangs | kCrest},
        // The office worker after five: shirt, loosened tie, glasses, rosy from the party.
        {.code = "A6", .level = 6, .coat = c(0xdcc7a8), .belly = c(0xf8efe2), .accent = c(0xb09473),
         .backdrop = c(0xe2e6f8), .headSize = 12.0, .ears = E::Floppy, .tail = T::Whip,
         .outfit = kShirtTie | kGlasses | kBriefcase},
        // The loner with a second head for company.
        {.code = "B6", .level = 6, .coat = c(0xc9906c), .belly = c(0xf1dcc7), .accent = c(0x8e5e42),
         .backdrop = c(0xf6dccf), .bodyLength = 24.0, .bodyHeight = 13.0, .legLength = 14.0, .snout = 1.15,
         .tail = T::Bushy, .scruffy = true, .heads = 2, .outfit = kHeart | kBrows},
        // The nightlife star: sunglasses, gold chain, a purple jacket and glitter.
        {.code = "A7", .level = 7, .coat = c(0xf5e2c8), .belly = c(0xfffaf2), .accent = c(0xd8b993),
         .backdrop = c(0xeadcf6), .headSize = 12.0, .ears = E::Floppy, .tail = T::Whip,
         .outfit = kSunglasses | kGoldChain | kGlitter | kPurpleJacket},
        // The gym-goer: big chest, headband, a dumbbell in the mouth.
        {.code = "B7", .level = 7, .coat = c(0xe5ab7b), .belly = c(0xfbe6d1), .accent = c(0xb8784c),
         .backdrop = c(0xffdcd2), .bodyLength = 23.0, .bodyHeight = 13.5, .legWidth = 5.2, .tail = T::Stub,
         .muscle = 1.0, .outfit = kHeadband | kDumbbell | kSweat | kWristbands},
        // Changed by a bad vet's injection: pale green, glowing, the syringe still in its back.
        {.code = "C7", .level = 7, .coat = c(0xbcd9a4), .belly = c(0xeef7e4), .accent = c(0x86ad70),
         .backdrop = c(0xdaf5e0), .eye = 1.2, .ears = E::Tall, .tail = T::Whip,
         .outfit = kGlow | kSyringe | kPlaster | kSpots},
        // The three-headed hell-hound on guard duty: guard caps and spiked collars.
        {.code = "D7", .level = 7, .coat = c(0x908ead), .belly = c(0xdcdae9), .accent = c(0x615f80),
         .backdrop = c(0xdcdaf0), .bodyLength = 24.0, .bodyHeight = 13.5, .legLength = 14.0, .legWidth = 4.6,
         .headSize = 10.5, .tail = T::Bushy, .heads = 3, .outfit = kGuardCap | kSpikedCollar | kBrows},
        // The dance star: afro, sparkling jacket, one paw up, music all around.
        {.code = "A8", .level = 8, .coat = c(0xf6d47a), .belly = c(0xfff6dc), .accent = c(0xd7ad4a),
         .backdrop = c(0xfbe0f0), .headSize = 12.0, .ears = E::Floppy, .tail = T::Whip,
         .outfit = kAfro | kSparkleJacket | kMusicNotes | kDanceStep},
        // The night-club host: dark suit, bow tie, long lashes and a rose in the mouth.
        {.code = "B8", .level = 8, .coat = c(0xf7c9d5), .belly = c(0xfff0f4), .accent = c(0xe09aae),
         .backdrop = c(0xf4d8e4), .headSize = 12.0, .ears = E::Floppy, .tail = T::Whip,
         .outfit = kSuit | kRose | kLashes | kGlitter},
        // The TV gym trainer: huge muscles, a tank top and a microphone headset.
        {.code = "C8", .level = 8, .coat = c(0xdc9d6f), .belly = c(0xf8dfc8), .accent = c(0xa96a42),
         .backdrop = c(0xdceaff), .bodyLength = 24.0, .bodyHeight = 15.0, .legLength = 14.0, .legWidth = 6.2,
         .headSize = 11.5, .tail = T::Stub, .muscle = 2.0,
         .outfit = kTankTop | kHeadset | kWristbands | kSweat},
        // Muscles turned to fat: a ball of a dog on tiny legs, the old headband slipping.
        {.code = "D8", .level = 8, .coat = c(0xf1c59c), .belly = c(0xfff1e2), .accent = c(0xcc966a),
         .backdrop = c(0xfff0d0), .bodyLength = 23.0, .bodyHeight = 20.0, .legLength = 6.0, .legWidth = 5.5,
         .headSize = 12.5, .snout = 0.85, .tail = T::Stub, .fat = 1.0,
         .outfit = kLooseHeadband | kJowls | kSweat},
        // Grown from a lab cell to star in films: lavender, spotted, three-eyed, clapperboard in paw.
        {.code = "E8", .level = 8, .coat = c(0xcbbbe9), .belly = c(0xf1ebfb), .accent = c(0x9a86c8),
         .backdrop = c(0xe0f4ec), .eye = 1.1, .ears = E::Tall, .tail = T::Whip,
         .outfit = kThirdEye | kClapper | kSpots | kGlow},
        // The space traveller: helmet, suit, jetpack, stars.
        {.code = "F8", .level = 8, .coat = c(0xf0c08e), .belly = c(0xfff2e2), .accent = c(0xcf9462),
         .backdrop = c(0xd6def7), .headSize = 11.5, .tail = T::Curl,
         .outfit = kHelmet | kSpaceSuit | kJetpack | kStars},
        // The gourmet guard: three heads in chef's hats, a napkin, tongues out, a fork.
        {.code = "G8", .level = 8, .coat = c(0xaaa5cb), .belly = c(0xe6e4f3), .accent = c(0x7a769f),
         .backdrop = c(0xfbe7d1), .bodyLength = 24.0, .bodyHeight = 14.5, .legLength = 13.0, .legWidth = 4.8,
         .headSize = 10.5, .tail = T::Bushy, .heads = 3, .fat = 0.4,
         .outfit = kChefHat | kBib | kTongue | kFork},
        // The demon king of many heads: purple, horned, crowned and caped.
        {.code = "H8", .level = 8, .coat = c(0x9477b8), .belly = c(0xdccdef), .accent = c(0x5f4586),
         .backdrop = c(0xe6d8f2), .bodyLength = 25.0, .bodyHeight = 14.0, .legLength = 14.0, .legWidth = 4.8,
         .headSize = 10.0, .tail = T::Devil, .heads = 5, .outfit = kCrown | kHorns | kCape | kFangs | kBrows},
        // clang-format on
    };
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
