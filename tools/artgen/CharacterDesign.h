#pragma once

#include <optional>
#include <string>

#include "Rgb.h"

namespace art {

// The vocabulary an artist picks from to dress one character. Every value
// is drawn by HeadPainter, TorsoPainter or LimbPainter.

enum class Hair {
    None,        // bald, or fully covered
    Short,       // close crop with a small fringe
    Spiky,       // a crown of points
    TallSpikes,  // one tall flame of spikes swept back
    Long,        // falls behind the head to the neck
    Ponytail,    // tied at the back
    Bun,         // one knot on top
    TwinBuns,    // a knot on each side
    Mohawk,
    Slick,       // combed back flat
    Curl,        // short, with one curl on the forehead
    Fringe,      // long bangs over the front eye
    Flattop,     // tall flat block
    Dreads,      // thick locks hanging at the back
    TwoHairs,    // bald with two hairs on top
    GreyTemples, // short, grey at the sides
    Messy,       // shaggy, uneven
};

enum class Headgear {
    None,
    ArmyHelmet,
    PoliceCap,
    FireHelmet,
    Bearskin,       // tall black fur hat
    UnicornHorn,    // golden horn with a rainbow mane
    Pillbox,        // small round hat on the side
    NurseCap,       // white cap with a red cross
    SpaceHelmet,    // glass bubble over the whole head
    HardHat,
    SpeedCowl,      // full cowl with lightning wings at the ears
    RobotHead,      // metal box head with an antenna
    Hood,           // hood over the hair
    Bandana,        // tied cloth with tails at the back
    WingedHelmet,   // helmet with a wing on the side
    Tiara,          // band with a star in front
    Headband,       // cloth band with tails
    ForeheadPlate,  // cloth band with a metal plate
    PeakedCap,      // officer's cap with a badge
    EaredCowl,      // dark cowl with pointed ears
    FlameSkull,     // the head is a skull in flames
    HunterMask,     // metal mask with tusks
    Crown,          // small crown of points
};

enum class Mask {
    None,
    Domino,      // band across the eyes
    Sunglasses,
    Visor,       // glowing strip across the face
    BigEyes,     // full mask with large white eye shapes and web lines
    FullFace,    // full mask in maskColor with plain eyes
    Faceplate,   // metal plate over the face with slit eyes
    LowerFace,   // cloth over mouth and nose
    Glasses,
    EyePatches,  // full mask with white patches over the eyes
    Monocle,
};

enum class FaceDetail {
    None,
    Beard,
    Goatee,
    Stubble,
    Moustache,
    Tilak,       // red marks on the forehead
    Angry,       // heavy brows
    Scar,
};

enum class Torso {
    Plain,
    Tee,          // collar ring
    Camo,
    Uniform,      // pockets and a shoulder strap
    FireCoat,     // reflective bands
    Tunic,        // two rows of gold buttons
    Suit,         // jacket lapels over a shirt and tie
    Stewardess,   // jacket with a scarf knot
    Dress,        // plain dress with an apron line
    SpaceSuit,    // chest panel with lights
    HiVis,        // vest with reflective stripes
    Scales,       // fish-scale shirt
    Armour,       // plates with highlights
    Gi,           // crossed lapels
    BareChest,    // muscles drawn in the skin colour
    Catsuit,      // shine and a zip
    Qipao,        // high collar and gold trim
    StarsStripes, // stripes with a starry corner
    Robe,         // one-shoulder drape
    Harness,      // jacket with straps across
    Jumpsuit,     // with a contrasting shoulder panel
    HighCollar,   // tall open collar
    FlakVest,     // vest with pouches
    Studded,      // leather with studs and chains
    Mesh,         // net over the skin
    HazardSuit,   // suit with a chest plate
    Muscle,       // a suit drawn with muscle lines
    Vest,         // open vest (shirt colour) over a shirt (accent)
    HeavyArmour,  // bulky plates, rivets and a chest grille
    Discs,        // dark chest with two rows of metal discs
};

enum class Emblem {
    None,
    Badge,       // small star badge on the chest
    Bolt,
    Skull,
    Star,
    Heart,
    Spider,
    Reactor,     // glowing disc
    Planet,      // a ringed planet on a shield
    Magnifier,   // a detective's magnifying glass
    Lamp,        // a little oil lamp with a flame
    Chevrons,    // two speed chevrons
    Burst,       // a comic-book explosion
    Eagle,
    Cross,
    Circle,      // plain disc
};

enum class Legwear {
    Pants,
    Shorts,
    Skirt,
    Torn,   // ragged shorts over bare legs
};

enum class Footwear {
    Shoes,
    Boots,
    Sneakers,
    Bare,
    Sandals,
};

// One of the fifty characters: colours and pieces for the six part images.
struct CharacterDesign {
    std::string name{};
    Rgb skin{};

    Hair hair = Hair::None;
    Rgb hairColor{};
    Headgear headgear = Headgear::None;
    Rgb gearColor{};
    Rgb gearAccent{};
    Mask mask = Mask::None;
    Rgb maskColor{};
    FaceDetail faceDetail = FaceDetail::None;
    Rgb eyeColor = Rgb::hex(0x1b1a2e);

    Torso torso = Torso::Plain;
    Rgb shirt{};
    Rgb shirtAccent{};
    Emblem emblem = Emblem::None;
    Rgb emblemColor{};
    Rgb emblemAccent{};
    std::optional<Rgb> belt{};
    Rgb buckle = Rgb::hex(0xf2c94c);

    Rgb upperArm{};   // sleeve or skin
    Rgb lowerArm{};
    Rgb hand{};       // glove or skin
    std::optional<Rgb> cuff{};
    bool spikedCuffs = false;

    Legwear legwear = Legwear::Pants;
    Rgb upperLeg{};
    Rgb lowerLeg{};
    std::optional<Rgb> legStripe{};
    Footwear footwear = Footwear::Shoes;
    Rgb shoe{};
};

} // namespace art
