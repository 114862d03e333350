#include "tools/assetgen/dogs/DogLook.h"

#include <stdexcept>

namespace assetgen {

namespace {

using E = EarShape;
using T = TailShape;
using S = Stage;
using St = Stance;
using A = Arms;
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
         .stage = S::Branch, .outfit = kLeaf},
        // Bigger, built to run and down from the trees for good: a lean sandy runner on very long
        // thin legs, a small head on a long snout, out on the open grassland.
        {.code = "2", .level = 2, .coat = c(0xd9bd8c), .belly = c(0xf6ecd8), .accent = c(0x9b7b50),
         .backdrop = c(0xe3efbd), .size = 0.86, .bodyLength = 22.0, .bodyHeight = 8.6, .legLength = 21.0,
         .legWidth = 2.8, .headSize = 9.0, .snout = 1.5, .eye = 1.0, .ears = E::Tall, .tail = T::Whip,
         .stage = S::Grassland, .outfit = kSpeedLines},
        // The meat-eater among plant-eaters: wolf grey, long-snouted, scruffy, with a bone of meat.
        {.code = "3", .level = 3, .coat = c(0xa4adc2), .belly = c(0xeaedf3), .accent = c(0x717c95),
         .backdrop = c(0xdfe6f3), .size = 0.93, .bodyLength = 23.0, .bodyHeight = 12.0, .legLength = 15.0,
         .legWidth = 4.0, .headSize = 11.0, .snout = 1.45, .eye = 0.95, .ears = E::Tall, .tail = T::Bushy,
         .scruffy = true, .saddle = true, .outfit = kFangs | kMeat | kBrows},
        // The modern dog: a round-faced pet with a curled tail and a red collar.
        {.code = "4", .level = 4, .coat = c(0xf2b97e), .belly = c(0xfff5e6), .accent = c(0xd98f53),
         .backdrop = c(0xffe9d6), .size = 1.0, .headSize = 12.0, .snout = 0.9, .eye = 1.15,
         .outfit = kCollar},
        // Stays in town and looks for work: a white dog with brown ears, up on two legs, a neat tie,
        // the job adverts in its paws.
        {.code = "A5", .level = 5, .coat = c(0xf7f1e6), .belly = c(0xffffff), .accent = c(0xb8804f),
         .backdrop = c(0xfff0b8), .bodyLength = 19.0, .bodyHeight = 11.0, .legLength = 13.0,
         .headSize = 12.0, .ears = E::Floppy, .tail = T::Curl, .stance = St::Upright, .arms = A::Hold,
         .outfit = kNecktie | kNewspaper},
        // Goes back to the wild, alone: dark and shaggy with a mane, howling at the sky.
        {.code = "B5", .level = 5, .coat = c(0x6f5240), .belly = c(0xd9c3a5), .accent = c(0x4a3426),
         .backdrop = c(0xd4dcf0), .bodyLength = 23.0, .legLength = 14.0, .snout = 1.25, .tail = T::Bushy,
         .scruffy = true, .headLift = 1.0, .mane = true, .outfit = kScar | kBrows | kCrest},
        // The office worker after five: a long low chocolate dachshund in a shirt and loosened tie,
        // glasses, briefcase.
        {.code = "A6", .level = 6, .coat = c(0x8a5a3a), .belly = c(0xe3b27c), .accent = c(0x5e3a24),
         .backdrop = c(0xe2e6f8), .bodyLength = 29.0, .bodyHeight = 10.0, .legLength = 7.0, .legWidth = 3.8,
         .headSize = 11.5, .snout = 1.3, .ears = E::Floppy, .tail = T::Whip,
         .outfit = kShirtTie | kGlasses | kBriefcase},
        // The loner with a second head for company: a heavy rust-red dog with a black saddle.
        {.code = "B6", .level = 6, .coat = c(0xc4683e), .belly = c(0xf3d6b8), .accent = c(0x3b2a24),
         .backdrop = c(0xf6dccf), .bodyLength = 24.0, .bodyHeight = 14.0, .legLength = 13.0, .legWidth = 5.0,
         .snout = 1.1, .tail = T::Curl, .heads = 2, .saddle = true, .outfit = kHeart | kBrows},
        // The nightlife star: a tall slender champagne dog with long golden locks, nose in the air;
        // sunglasses, gold chain, a glittering sequinned suit with satin lapels and a bow tie.
        {.code = "A7", .level = 7, .coat = c(0xf1d9a8), .belly = c(0xfff6e6), .accent = c(0xc98f2e),
         .backdrop = c(0xeadcf6), .bodyLength = 21.0, .bodyHeight = 10.5, .legLength = 17.0, .legWidth = 3.6,
         .headSize = 11.5, .snout = 1.4, .ears = E::Silky, .tail = T::Plume, .headLift = 0.22,
         .outfit = kSunglasses | kGoldChain | kGlitter | kSequinSuit},
        // The gym-goer: a red-brown boxer with a white chest, a big chest and a short nose; headband,
        // dumbbell in the mouth.
        {.code = "B7", .level = 7, .coat = c(0xb9612f), .belly = c(0xfbf1e6), .accent = c(0x6d3518),
         .backdrop = c(0xffdcd2), .bodyLength = 23.0, .bodyHeight = 13.5, .legWidth = 5.2, .snout = 0.65,
         .ears = E::Round, .tail = T::Stub, .muscle = 1.0, .outfit = kHeadband | kDumbbell | kSweat | kWristbands},
        // Changed by a bad vet's injection: black as the night, eyes glowing, tall ears; the syringe
        // still in its back.
        {.code = "C7", .level = 7, .coat = c(0x2e2a3e), .belly = c(0x4d4767), .accent = c(0x1b1828),
         .backdrop = c(0xcfd0ee), .bodyLength = 21.0, .bodyHeight = 10.5, .legLength = 15.0, .legWidth = 3.4,
         .eye = 1.25, .ears = E::Tall, .tail = T::Whip, .glowingEyes = true, .outfit = kGlow | kSyringe},
        // The three-headed hell-hound on guard duty: charcoal, spiky, strong; guard caps and spiked
        // collars.
        {.code = "D7", .level = 7, .coat = c(0x57546a), .belly = c(0x9a96b0), .accent = c(0x34324a),
         .backdrop = c(0xdcdaf0), .bodyLength = 24.0, .bodyHeight = 13.5, .legLength = 14.0, .legWidth = 4.8,
         .headSize = 10.5, .tail = T::Bushy, .scruffy = true, .heads = 3, .muscle = 0.5,
         .outfit = kGuardCap | kSpikedCollar | kBrows | kFangs},
        // The dance star: turquoise, one paw up in a step; afro, sparkling jacket, music all around,
        // the dance troupe behind.
        {.code = "A8", .level = 8, .coat = c(0x8fd6d2), .belly = c(0xeafbf9), .accent = c(0x4fa8a3),
         .backdrop = c(0xfbe0f0), .headSize = 12.0, .ears = E::Floppy, .tail = T::Whip, .dancing = true,
         .stage = S::DanceFloor, .outfit = kAfro | kSparkleJacket | kMusicNotes},
        // The night-club hostess: a plump rose-pink dog with long lashes, in a flowing gown, pearls
        // and a bow.
        {.code = "B8", .level = 8, .coat = c(0xf0a0bd), .belly = c(0xffe6ef), .accent = c(0xc8708f),
         .backdrop = c(0xf4d8e4), .bodyLength = 20.0, .bodyHeight = 13.0, .legLength = 11.0, .headSize = 12.0,
         .ears = E::Floppy, .tail = T::Curl, .fat = 0.35,
         .outfit = kDress | kLashes | kPearls | kHairBow | kGlitter},
        // The TV gym trainer: a huge dark-brown dog up on two legs, flexing, grinning white teeth;
        // tank top and microphone headset.
        {.code = "C8", .level = 8, .coat = c(0x7b4a2b), .belly = c(0xc88f62), .accent = c(0x4f2c17),
         .backdrop = c(0xdceaff), .bodyLength = 20.0, .bodyHeight = 15.0, .legLength = 13.0, .legWidth = 6.2,
         .headSize = 11.5, .tail = T::Stub, .muscle = 2.0, .stance = St::Upright, .arms = A::Flex,
         .grin = true, .outfit = kTankTop | kHeadset | kWristbands | kSweat},
        // Muscles turned to fat: a salmon-pink ball of a dog on tiny legs, the old headband slipping.
        {.code = "D8", .level = 8, .coat = c(0xf0a68c), .belly = c(0xfddccc), .accent = c(0xc8735a),
         .backdrop = c(0xfff0d0), .bodyLength = 21.0, .bodyHeight = 21.0, .legLength = 5.0, .legWidth = 5.5,
         .headSize = 12.5, .snout = 0.8, .ears = E::Round, .tail = T::Stub, .fat = 1.3,
         .outfit = kLooseHeadband | kJowls | kSweat},
        // Grown from a single lab cell to star in films: lavender, spotted, a huge three-eyed head on
        // a thin body; clapperboard in front, the cell it came from behind.
        {.code = "E8", .level = 8, .coat = c(0xcbbbe9), .belly = c(0xf1ebfb), .accent = c(0x9a86c8),
         .backdrop = c(0xe0f4ec), .bodyLength = 18.0, .bodyHeight = 9.5, .legLength = 14.0, .legWidth = 2.9,
         .headSize = 15.0, .eye = 1.15, .ears = E::Tall, .tail = T::Whip, .stage = S::Lab,
         .outfit = kThirdEye | kClapper | kSpots | kGlow},
        // The space traveller: a husky, white with a blue-grey saddle, tall ears and a curled tail;
        // helmet, suit, jetpack, its paw-print flag; a blue planet through the rocket's window.
        {.code = "F8", .level = 8, .coat = c(0xeef1f6), .belly = c(0xffffff), .accent = c(0x73829c),
         .backdrop = c(0xd6def7), .bodyHeight = 12.5, .legLength = 15.0, .headSize = 11.5, .ears = E::Tall,
         .tail = T::Curl,
         .saddle = true, .stage = S::Space, .outfit = kHelmet | kSpaceSuit | kJetpack | kStars | kFlag},
        // The gourmet guard: three heads side by side along a round lilac-grey body, each in its own
        // chef's hat, tongues out; a napkin, a fork.
        {.code = "G8", .level = 8, .coat = c(0xaaa5cb), .belly = c(0xe6e4f3), .accent = c(0x7a769f),
         .backdrop = c(0xfbe7d1), .bodyLength = 24.0, .bodyHeight = 15.5, .legLength = 11.0, .legWidth = 5.0,
         .headSize = 10.5, .ears = E::Floppy, .tail = T::Curl, .heads = 3, .headLayout = HeadLayout::Row,
         .fat = 0.8,
         .outfit = kChefHat | kBib | kTongue | kFork},
        // The demon king of countless heads: eight horned heads fanned out over its shoulders, the
        // crowned one in front; purple and caped.
        {.code = "H8", .level = 8, .coat = c(0x9477b8), .belly = c(0xdccdef), .accent = c(0x5f4586),
         .backdrop = c(0xe6d8f2), .bodyLength = 25.0, .bodyHeight = 14.0, .legLength = 14.0, .legWidth = 4.8,
         .headSize = 10.0, .tail = T::Devil, .heads = 8, .headLayout = HeadLayout::Fan,
         .outfit = kCrown | kHorns | kCape | kFangs | kBrows},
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
