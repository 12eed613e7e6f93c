/*
 * Holds the looks of the fifty characters as one constant table, a row for each, naming the pieces
 * and colours a character wears. The rows are built on the first request and kept, and every
 * caller gets a reference to the same table. A row only states what differs from the defaults in
 * CharacterDesign, so those defaults are part of the data: changing one there alters each row here
 * that leaves the field out. Rows are found by position, which the numbered comment above each row
 * records.
 */
#include "CharacterRoster.h"

#include "Palette.h"

namespace art {

namespace {

using namespace palette;
// Shortens the many colour literals below. Colours come in two kinds: named palette constants and
// literals through this helper. Changing a palette constant recolours each row that uses it, so a
// new kNavy would reach rows 2 and 39, while a literal belongs to its own row even when the same
// number occurs in others. Before editing a palette constant for the sake of one character, give
// that character a literal instead.
constexpr Rgb hex(std::uint32_t value) { return Rgb::hex(value); }

std::vector<CharacterDesign> buildDesigns() {
    // Colours aren't derived from each other, so recolouring a character means changing each
    // field: row 12 repeats 0xd7191c in eight. Bare parts repeat the skin tone; the four barefoot
    // rows (22, 29, 30, 33) also give it as .shoe. Masked rows 19, 20, 25 and 47 use the suit
    // colour as .skin. In row 15 .shirt colours the vest, while .shirtAccent colours the shirt
    // under it and matches the sleeves. Row 2 has a belt but no buckle, so it gets the default
    // 0xf2c94c. Capes named in row comments have no field here.
    return {
        // 0: the everyman, a white tee and jeans.
        {.name = "That Dude", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x6b4226),
         .torso = Torso::Tee, .shirt = kWhite, .shirtAccent = hex(0xb9bdc9),
         .upperArm = kWhite, .lowerArm = kSkinLight, .hand = kSkinLight,
         .upperLeg = kDenim, .lowerLeg = kDenim, .footwear = Footwear::Sneakers, .shoe = hex(0xe84a4a)},
        // 1: helmet, camouflage and boots.
        {.name = "Soldier Man", .skin = kSkinTan, .hair = Hair::Short, .hairColor = hex(0x2b2118),
         .headgear = Headgear::ArmyHelmet, .gearColor = hex(0x56622f), .gearAccent = hex(0x323a1a),
         .torso = Torso::Camo, .shirt = hex(0x6b7a3a), .shirtAccent = hex(0x3f4a22),
         .belt = hex(0x3a2f1f), .buckle = hex(0xb8a05a),
         .upperArm = hex(0x6b7a3a), .lowerArm = kSkinTan, .hand = kSkinTan,
         .upperLeg = hex(0x5e6b34), .lowerLeg = hex(0x5e6b34), .footwear = Footwear::Boots, .shoe = kBlack},
        // 2: peaked cap with a star, light blue shirt, moustache.
        {.name = "Cop Man", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x2b2118),
         .headgear = Headgear::PoliceCap, .gearColor = kNavy, .gearAccent = kGold,
         .faceDetail = FaceDetail::Moustache,
         .torso = Torso::Uniform, .shirt = hex(0x8fb3e0), .shirtAccent = kNavy,
         .emblem = Emblem::Badge, .emblemColor = kGold, .belt = kBlack,
         .upperArm = hex(0x8fb3e0), .lowerArm = hex(0x8fb3e0), .hand = kSkinLight,
         .upperLeg = kNavy, .lowerLeg = kNavy, .shoe = kBlack},
        // 3: red helmet and a reflective coat.
        {.name = "Fire Man", .skin = kSkinTan, .headgear = Headgear::FireHelmet, .gearColor = hex(0xd62b1f),
         .gearAccent = kGold, .torso = Torso::FireCoat, .shirt = hex(0xd9ad45), .shirtAccent = hex(0xe9f06a),
         .upperArm = hex(0xd9ad45), .lowerArm = hex(0xd9ad45), .hand = hex(0x3a3a3a), .cuff = hex(0xe9f06a),
         .upperLeg = hex(0xc99c38), .lowerLeg = hex(0xc99c38), .legStripe = hex(0xe9f06a),
         .footwear = Footwear::Boots, .shoe = kBlack},
        // 4: bearskin, red tunic, white belt.
        {.name = "London Guard", .skin = kSkinFair, .headgear = Headgear::Bearskin, .gearColor = hex(0x141318),
         .gearAccent = kGold, .torso = Torso::Tunic, .shirt = hex(0xc8102e), .shirtAccent = kGold,
         .belt = kWhite, .buckle = kGold,
         .upperArm = hex(0xc8102e), .lowerArm = hex(0xc8102e), .hand = kWhite,
         .upperLeg = hex(0x1b1b1b), .lowerLeg = hex(0x1b1b1b), .legStripe = hex(0xc8102e), .shoe = kBlack},
        // 5: a white unicorn with a golden horn and a rainbow mane.
        {.name = "Unicorn Man", .skin = hex(0xfbf7ff), .headgear = Headgear::UnicornHorn,
         .gearColor = hex(0xf7d154), .gearAccent = hex(0xff7ac8), .eyeColor = hex(0x6a2fb8),
         .torso = Torso::Plain, .shirt = hex(0xf6efff), .emblem = Emblem::Heart, .emblemColor = hex(0xff7ac8),
         .emblemAccent = hex(0xfff6a8), .belt = hex(0xb07cff), .buckle = hex(0xfff6a8),
         .upperArm = hex(0xf6efff), .lowerArm = hex(0xf6efff), .hand = hex(0xc9a0ff),
         .upperLeg = hex(0xf6efff), .lowerLeg = hex(0xf6efff), .shoe = hex(0xc9a0ff)},
        // 6: slick hair, dark glasses, black suit and tie.
        {.name = "Agent Smith", .skin = kSkinLight, .hair = Hair::Slick, .hairColor = hex(0x1a1a1a),
         .mask = Mask::Sunglasses, .maskColor = hex(0x0e0e12), .torso = Torso::Suit, .shirt = hex(0x1e1e24),
         .shirtAccent = hex(0x0e0e12), .upperArm = hex(0x1e1e24), .lowerArm = hex(0x1e1e24), .hand = kSkinLight,
         .upperLeg = hex(0x1e1e24), .lowerLeg = hex(0x1e1e24), .shoe = hex(0x0b0b0d)},
        // 7: pillbox hat, navy jacket, red scarf and shoes.
        {.name = "Air Stewardess", .skin = kSkinLight, .hair = Hair::Bun, .hairColor = hex(0x7a4a2a),
         .headgear = Headgear::Pillbox, .gearColor = hex(0x1d3557), .gearAccent = hex(0xe63946),
         .torso = Torso::Stewardess, .shirt = hex(0x1d3557), .shirtAccent = hex(0xe63946),
         .upperArm = hex(0x1d3557), .lowerArm = hex(0x1d3557), .hand = kSkinLight,
         .legwear = Legwear::Skirt, .upperLeg = hex(0x1d3557), .lowerLeg = hex(0xe9bf9a),
         .shoe = hex(0xe63946)},
        // 8: white cap and dress with red crosses.
        {.name = "Nurse Girl", .skin = kSkinLight, .hair = Hair::Long, .hairColor = hex(0xa0703f),
         .headgear = Headgear::NurseCap, .gearColor = kWhite, .gearAccent = hex(0xe02424),
         .torso = Torso::Dress, .shirt = kWhite, .shirtAccent = hex(0xe02424), .emblem = Emblem::Cross,
         .emblemColor = hex(0xe02424), .upperArm = kWhite, .lowerArm = kSkinLight, .hand = kSkinLight,
         .legwear = Legwear::Skirt, .upperLeg = kWhite, .lowerLeg = kSkinLight, .shoe = kWhite},
        // 9: a bubble helmet and a white suit with a control panel.
        {.name = "Space Dude", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0xe8c26a),
         .headgear = Headgear::SpaceHelmet, .gearColor = hex(0xbfe6ff), .gearAccent = hex(0xdfe6ee),
         .torso = Torso::SpaceSuit, .shirt = hex(0xeef2f6), .shirtAccent = hex(0x2e6fdb),
         .belt = hex(0x9aa5b1), .buckle = hex(0x2e6fdb),
         .upperArm = hex(0xeef2f6), .lowerArm = hex(0xeef2f6), .hand = hex(0x2e6fdb),
         .upperLeg = hex(0xeef2f6), .lowerLeg = hex(0xeef2f6), .footwear = Footwear::Boots,
         .shoe = hex(0x8e99a6)},
        // 10: yellow hard hat, orange safety vest, jeans.
        {.name = "Construction Dude", .skin = kSkinTan, .headgear = Headgear::HardHat, .gearColor = kYellow,
         .gearAccent = hex(0xe0b400), .faceDetail = FaceDetail::Stubble, .torso = Torso::HiVis,
         .shirt = hex(0xff7a1a), .shirtAccent = hex(0xe8eef2), .upperArm = kSkinTan, .lowerArm = kSkinTan,
         .hand = hex(0xc49a6c), .upperLeg = hex(0x41618f), .lowerLeg = hex(0x41618f),
         .footwear = Footwear::Boots, .shoe = hex(0x6b4423)},
        // 11: long blond hair and beard, orange scales, green legs.
        {.name = "Ocean Hero", .skin = kSkinTan, .hair = Hair::Long, .hairColor = hex(0xf0c75e),
         .faceDetail = FaceDetail::Beard, .torso = Torso::Scales, .shirt = hex(0xf28c28),
         .shirtAccent = hex(0xffd27a), .belt = hex(0x2e8b57), .buckle = kGold,
         .upperArm = hex(0xf28c28), .lowerArm = kSkinTan, .hand = kSkinTan,
         .upperLeg = hex(0x2e8b57), .lowerLeg = hex(0x2e8b57), .footwear = Footwear::Boots,
         .shoe = hex(0x1f6b42)},
        // 12: red speed suit, lightning at the ears, speed chevrons.
        {.name = "The Dash", .skin = kSkinLight, .headgear = Headgear::SpeedCowl, .gearColor = hex(0xd7191c),
         .gearAccent = hex(0xffd400), .torso = Torso::Muscle, .shirt = hex(0xd7191c),
         .shirtAccent = hex(0xd7191c), .emblem = Emblem::Chevrons, .emblemColor = hex(0xffd400),
         .emblemAccent = kWhite, .belt = hex(0xffd400), .buckle = hex(0xffd400),
         .upperArm = hex(0xd7191c), .lowerArm = hex(0xd7191c), .hand = hex(0xd7191c),
         .upperLeg = hex(0xd7191c), .lowerLeg = hex(0xd7191c), .footwear = Footwear::Boots,
         .shoe = hex(0xffd400)},
        // 13: a silver robot with a cyan visor.
        {.name = "Roboman", .skin = hex(0xb8c2cc), .headgear = Headgear::RobotHead, .gearColor = hex(0xb8c2cc),
         .gearAccent = hex(0x3fd0ff), .torso = Torso::Armour, .shirt = hex(0x8895a3),
         .shirtAccent = hex(0xb8c2cc), .emblem = Emblem::Reactor, .emblemColor = hex(0x3fd0ff),
         .belt = hex(0x4a5560), .buckle = hex(0x3fd0ff),
         .upperArm = hex(0x9aa5b1), .lowerArm = hex(0xb8c2cc), .hand = hex(0x6c7a89),
         .upperLeg = hex(0x8895a3), .lowerLeg = hex(0xb8c2cc), .footwear = Footwear::Boots,
         .shoe = hex(0x4a5560)},
        // 14: green hood and mask, a quiver strap.
        {.name = "Verdent Arrow", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0xd8b25a),
         .headgear = Headgear::Hood, .gearColor = hex(0x2f7d32), .gearAccent = hex(0x1e5a22),
         .mask = Mask::Domino, .maskColor = hex(0x1a4a1d), .faceDetail = FaceDetail::Goatee,
         .torso = Torso::Harness, .shirt = hex(0x2f7d32), .shirtAccent = hex(0x6b4423),
         .upperArm = hex(0x2f7d32), .lowerArm = hex(0x2f7d32), .hand = hex(0x3b2a1a),
         .upperLeg = hex(0x245c28), .lowerLeg = hex(0x245c28), .footwear = Footwear::Boots,
         .shoe = hex(0x4a3020)},
        // 15: a pirate: red bandana, dreadlocks, vest over a loose shirt.
        {.name = "Sparrow", .skin = kSkinTan, .hair = Hair::Dreads, .hairColor = hex(0x3b2616),
         .headgear = Headgear::Bandana, .gearColor = hex(0xb22222), .faceDetail = FaceDetail::Goatee,
         .torso = Torso::Vest, .shirt = hex(0x6b4423), .shirtAccent = hex(0xf0ead6),
         .belt = hex(0x4a3020), .buckle = kGold,
         .upperArm = hex(0xf0ead6), .lowerArm = hex(0xf0ead6), .hand = kSkinTan,
         .upperLeg = hex(0x3b3b4f), .lowerLeg = hex(0x3b3b4f), .footwear = Footwear::Boots,
         .shoe = hex(0x4a3020)},
        // 16: red suit with a comic-book burst, gold cuffs (a white cape).
        {.name = "Kabam", .skin = kSkinTan, .hair = Hair::Slick, .hairColor = hex(0x15151f),
         .torso = Torso::Muscle, .shirt = hex(0xc8102e), .shirtAccent = hex(0xc8102e),
         .emblem = Emblem::Burst, .emblemColor = hex(0xffd400), .emblemAccent = hex(0xff7a1a),
         .belt = hex(0xffd400), .buckle = hex(0xffe97a),
         .upperArm = hex(0xc8102e), .lowerArm = hex(0xc8102e), .hand = hex(0xc8102e), .cuff = hex(0xffd400),
         .upperLeg = hex(0xc8102e), .lowerLeg = hex(0xc8102e), .footwear = Footwear::Boots,
         .shoe = hex(0xffd400)},
        // 17: black with a big white skull, a scowl.
        {.name = "The Penaltiser", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x15151f),
         .faceDetail = FaceDetail::Angry, .torso = Torso::Muscle, .shirt = hex(0x1f1f24),
         .shirtAccent = hex(0x1f1f24), .emblem = Emblem::Skull, .emblemColor = kWhite, .belt = hex(0x3a3a40),
         .buckle = hex(0x8a8f98), .upperArm = hex(0x1f1f24), .lowerArm = hex(0x1f1f24), .hand = hex(0x111114),
         .upperLeg = hex(0x2a2a30), .lowerLeg = hex(0x2a2a30), .footwear = Footwear::Boots,
         .shoe = hex(0x111114)},
        // 18: blue with a winged helmet and a heart on the chest.
        {.name = "Captain Goodheart", .skin = kSkinLight, .headgear = Headgear::WingedHelmet,
         .gearColor = hex(0x1f4fa3), .gearAccent = kWhite, .torso = Torso::Muscle, .shirt = hex(0x1f4fa3),
         .shirtAccent = hex(0x1f4fa3), .emblem = Emblem::Heart, .emblemColor = hex(0xe02424),
         .emblemAccent = kWhite, .belt = hex(0xe02424), .buckle = kWhite,
         .upperArm = hex(0x1f4fa3), .lowerArm = hex(0x1f4fa3), .hand = hex(0xd62828),
         .upperLeg = hex(0x1f4fa3), .lowerLeg = hex(0x1f4fa3), .footwear = Footwear::Boots,
         .shoe = hex(0xd62828)},
        // 19: iron: red and gold armour, gold faceplate, a glowing chest disc.
        {.name = "FE Man", .skin = hex(0xb3121b), .mask = Mask::Faceplate, .maskColor = hex(0xf2c14e),
         .eyeColor = hex(0x9ff4ff), .torso = Torso::Armour, .shirt = hex(0xb3121b),
         .shirtAccent = hex(0xd02a2a), .emblem = Emblem::Reactor, .emblemColor = hex(0x9ff4ff),
         .belt = hex(0xf2c14e), .buckle = hex(0xf2c14e),
         .upperArm = hex(0xb3121b), .lowerArm = hex(0xf2c14e), .hand = hex(0xb3121b),
         .upperLeg = hex(0xb3121b), .lowerLeg = hex(0xf2c14e), .footwear = Footwear::Boots,
         .shoe = hex(0xb3121b)},
        // 20: gunmetal heavy armour with a silver faceplate.
        {.name = "War System", .skin = hex(0x3c4248), .mask = Mask::Faceplate, .maskColor = hex(0xa9b1ba),
         .eyeColor = hex(0xffffff), .torso = Torso::HeavyArmour, .shirt = hex(0x3c4248),
         .shirtAccent = hex(0x8a939d), .emblem = Emblem::Reactor, .emblemColor = hex(0xdff6ff),
         .belt = hex(0x22262b), .buckle = hex(0xa9b1ba),
         .upperArm = hex(0x4a5058), .lowerArm = hex(0x8a939d), .hand = hex(0x3c4248),
         .upperLeg = hex(0x3c4248), .lowerLeg = hex(0x8a939d), .footwear = Footwear::Boots,
         .shoe = hex(0x3c4248)},
        // 21: winged silver helmet, long blond hair and beard, discs on a dark chest (red cape).
        {.name = "Hunky Thunder God", .skin = kSkinLight, .hair = Hair::Long, .hairColor = hex(0xf0c75e),
         .headgear = Headgear::WingedHelmet, .gearColor = hex(0xc7cdd4), .gearAccent = kWhite,
         .faceDetail = FaceDetail::Beard, .torso = Torso::Discs, .shirt = hex(0x2b2f38),
         .shirtAccent = hex(0xc7cdd4), .belt = hex(0x50545c), .buckle = hex(0xc7cdd4),
         .upperArm = kSkinLight, .lowerArm = kSkinLight, .hand = kSkinLight, .cuff = hex(0xc7cdd4),
         .upperLeg = hex(0x2b2f38), .lowerLeg = hex(0x2b2f38), .footwear = Footwear::Boots,
         .shoe = hex(0x50545c)},
        // 22: huge and green, torn purple shorts, barefoot.
        {.name = "The Bulk", .skin = hex(0x5fbf3f), .hair = Hair::Messy, .hairColor = hex(0x15151f),
         .faceDetail = FaceDetail::Angry, .torso = Torso::BareChest, .shirt = hex(0x5fbf3f),
         .upperArm = hex(0x5fbf3f), .lowerArm = hex(0x5fbf3f), .hand = hex(0x5fbf3f),
         .legwear = Legwear::Torn, .upperLeg = hex(0x6a3d9a), .lowerLeg = hex(0x5fbf3f),
         .footwear = Footwear::Bare, .shoe = hex(0x5fbf3f)},
        // 23: an archer in purple with shades and an arm guard (pink cape).
        {.name = "Eagle Eye", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0xb08d57),
         .mask = Mask::Sunglasses, .maskColor = hex(0x5b2a86), .torso = Torso::Harness, .shirt = hex(0x4b2573),
         .shirtAccent = hex(0x1a1a1a), .upperArm = hex(0x4b2573), .lowerArm = kSkinLight,
         .hand = hex(0x1a1a1a), .cuff = hex(0x7a3cb0),
         .upperLeg = hex(0x22202a), .lowerLeg = hex(0x22202a), .footwear = Footwear::Boots,
         .shoe = hex(0x3a1f57)},
        // 24: long red hair and a black leather catsuit.
        {.name = "Black Leather Lady", .skin = kSkinFair, .hair = Hair::Long, .hairColor = hex(0xc0392b),
         .torso = Torso::Catsuit, .shirt = hex(0x1d1d22), .shirtAccent = hex(0x6a6a78),
         .belt = hex(0x2a2a2e), .buckle = kSilver,
         .upperArm = hex(0x1d1d22), .lowerArm = hex(0x1d1d22), .hand = hex(0x111114),
         .upperLeg = hex(0x1d1d22), .lowerLeg = hex(0x1d1d22), .footwear = Footwear::Boots,
         .shoe = hex(0x111114)},
        // 25: charcoal web mask with big white eyes, orange webbing and a big orange spider.
        {.name = "Arachnida Man", .skin = hex(0x2b2a38), .mask = Mask::BigEyes, .maskColor = hex(0xff8a1f),
         .torso = Torso::Muscle, .shirt = hex(0x2b2a38), .shirtAccent = hex(0x6a2fb8),
         .emblem = Emblem::Spider, .emblemColor = hex(0xff8a1f),
         .upperArm = hex(0x6a2fb8), .lowerArm = hex(0x2b2a38), .hand = hex(0x2b2a38), .cuff = hex(0xff8a1f),
         .upperLeg = hex(0x2b2a38), .lowerLeg = hex(0x6a2fb8), .footwear = Footwear::Boots,
         .shoe = hex(0xff8a1f)},
        // 26: spiky blue hair, orange fighting gi over blue.
        {.name = "SSGSS Man", .skin = kSkinLight, .hair = Hair::Spiky, .hairColor = hex(0x3fb7ff),
         .eyeColor = hex(0x1e6fd9), .torso = Torso::Gi, .shirt = hex(0xf28c28), .shirtAccent = hex(0x1f3f9a),
         .belt = hex(0x1f3f9a), .buckle = hex(0x1f3f9a),
         .upperArm = hex(0x1f3f9a), .lowerArm = kSkinLight, .hand = kSkinLight, .cuff = hex(0x1f3f9a),
         .upperLeg = hex(0xf28c28), .lowerLeg = hex(0xf28c28), .footwear = Footwear::Boots,
         .shoe = hex(0x1f3f9a)},
        // 27: a tall flame of black hair, white chest armour, blue suit, white gloves and boots.
        {.name = "Veggie Dad", .skin = kSkinLight, .hair = Hair::TallSpikes, .hairColor = hex(0x15151f),
         .faceDetail = FaceDetail::Angry, .torso = Torso::Armour, .shirt = hex(0x1f3f9a),
         .shirtAccent = kWhite, .belt = hex(0xf2c94c), .buckle = hex(0xf2c94c),
         .upperArm = hex(0x1f3f9a), .lowerArm = hex(0x1f3f9a), .hand = kWhite,
         .upperLeg = hex(0x1f3f9a), .lowerLeg = hex(0x1f3f9a), .footwear = Footwear::Boots, .shoe = kWhite},
        // 28: forehead curl, blue suit, a ringed planet on a gold shield (white cape).
        {.name = "Alien Protector", .skin = kSkinLight, .hair = Hair::Curl, .hairColor = hex(0x15151f),
         .torso = Torso::Muscle, .shirt = hex(0x1e5bc6), .shirtAccent = hex(0x1e5bc6),
         .emblem = Emblem::Planet, .emblemColor = hex(0xd62828), .emblemAccent = hex(0xffd400),
         .belt = hex(0xd62828), .buckle = hex(0xffd400),
         .upperArm = hex(0x1e5bc6), .lowerArm = hex(0x1e5bc6), .hand = hex(0x1e5bc6),
         .upperLeg = hex(0x1e5bc6), .lowerLeg = hex(0x1e5bc6), .footwear = Footwear::Boots,
         .shoe = hex(0xd62828)},
        // 29: white gi, black belt, red headband, bare feet.
        {.name = "Karate Guy", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x15151f),
         .headgear = Headgear::Headband, .gearColor = hex(0xd62828), .faceDetail = FaceDetail::Angry,
         .torso = Torso::Gi, .shirt = kWhite, .shirtAccent = hex(0xdcdfe6), .belt = hex(0x15151f),
         .buckle = hex(0x15151f), .upperArm = kWhite, .lowerArm = kSkinLight, .hand = kSkinLight,
         .upperLeg = kWhite, .lowerLeg = kWhite, .footwear = Footwear::Bare, .shoe = kSkinLight},
        // 30: blond, red gi, black belt.
        {.name = "Karate Buddy", .skin = kSkinTan, .hair = Hair::Long, .hairColor = hex(0xf0c75e),
         .torso = Torso::Gi, .shirt = hex(0xc8102e), .shirtAccent = hex(0x8e0b20), .belt = hex(0x15151f),
         .buckle = hex(0x15151f), .upperArm = hex(0xc8102e), .lowerArm = kSkinTan, .hand = kSkinTan,
         .upperLeg = hex(0xc8102e), .lowerLeg = hex(0xc8102e), .footwear = Footwear::Bare, .shoe = kSkinTan},
        // 31: twin buns with white covers, blue dress with gold trim, spiked cuffs, white boots.
        {.name = "China Lady Cop", .skin = kSkinLight, .hair = Hair::TwinBuns, .hairColor = hex(0x15151f),
         .torso = Torso::Qipao, .shirt = hex(0x1f4fa3), .shirtAccent = kGold, .belt = kGold, .buckle = kGold,
         .upperArm = hex(0x1f4fa3), .lowerArm = kSkinLight, .hand = kSkinLight, .cuff = hex(0x1c1b22),
         .spikedCuffs = true, .legwear = Legwear::Skirt, .upperLeg = hex(0x1f4fa3), .lowerLeg = hex(0xc69c7a),
         .footwear = Footwear::Boots, .shoe = kWhite},
        // 32: tall blond flat-top, stars-and-stripes vest, army trousers.
        {.name = "Murica Fighter", .skin = kSkinLight, .hair = Hair::Flattop, .hairColor = hex(0xf0c75e),
         .faceDetail = FaceDetail::Angry, .torso = Torso::StarsStripes, .shirt = kWhite,
         .belt = hex(0x3a2f1f), .buckle = kGold, .upperArm = kSkinLight, .lowerArm = kSkinLight,
         .hand = kSkinLight, .upperLeg = hex(0x5e6b34), .lowerLeg = hex(0x5e6b34),
         .footwear = Footwear::Boots, .shoe = kBlack},
        // 33: bald, forehead marks, orange robe and beads, bare feet.
        {.name = "Yoga Master", .skin = kSkinBrown, .faceDetail = FaceDetail::Tilak, .torso = Torso::Robe,
         .shirt = hex(0xf29a1d), .shirtAccent = hex(0xb5651d), .upperArm = kSkinBrown,
         .lowerArm = kSkinBrown, .hand = kSkinBrown, .cuff = kGold, .legwear = Legwear::Shorts,
         .upperLeg = hex(0xe07b12), .lowerLeg = kSkinBrown, .footwear = Footwear::Bare, .shoe = kSkinBrown},
        // 34: grey officer's cap and uniform, monocle, scar, red sash.
        {.name = "Evil General", .skin = hex(0xe9d3c0), .hair = Hair::Short, .hairColor = hex(0x8a8a8a),
         .headgear = Headgear::PeakedCap, .gearColor = hex(0x4d5156), .gearAccent = hex(0xdedede),
         .mask = Mask::Monocle, .maskColor = kGold, .faceDetail = FaceDetail::Scar, .torso = Torso::Uniform,
         .shirt = hex(0x4d5156), .shirtAccent = hex(0xb3121b), .emblem = Emblem::Badge,
         .emblemColor = hex(0xdedede), .belt = hex(0x15151f), .buckle = hex(0xdedede),
         .upperArm = hex(0x4d5156), .lowerArm = hex(0x4d5156), .hand = hex(0x15151f),
         .upperLeg = hex(0x3a3d42), .lowerLeg = hex(0x3a3d42), .footwear = Footwear::Boots, .shoe = kBlack},
        // 35: short brown hair, beige jacket with straps, white trousers, tall boots.
        {.name = "Titan Killer", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x4a2f1c),
         .faceDetail = FaceDetail::Angry, .torso = Torso::Harness, .shirt = hex(0xc8a97e),
         .shirtAccent = hex(0x4a3020), .belt = hex(0x4a3020), .buckle = kSilver,
         .upperArm = hex(0xc8a97e), .lowerArm = hex(0xc8a97e), .hand = kSkinLight,
         .upperLeg = hex(0xeeeeee), .lowerLeg = hex(0xeeeeee), .legStripe = hex(0x4a3020),
         .footwear = Footwear::Boots, .shoe = hex(0x4a3020)},
        // 36: spiky blond hair, forehead plate, orange jumpsuit.
        {.name = "Ninja Boy", .skin = kSkinLight, .hair = Hair::Spiky, .hairColor = hex(0xffd23f),
         .headgear = Headgear::ForeheadPlate, .gearColor = hex(0x1f3f9a), .gearAccent = hex(0xc7cdd4),
         .eyeColor = hex(0x2a6fdb), .torso = Torso::Jumpsuit, .shirt = hex(0xff7a1a),
         .shirtAccent = hex(0x1a1a1a), .upperArm = hex(0xff7a1a), .lowerArm = hex(0xff7a1a), .hand = kSkinLight,
         .upperLeg = hex(0xff7a1a), .lowerLeg = hex(0xff7a1a), .footwear = Footwear::Sandals,
         .shoe = hex(0x1f3f9a)},
        // 37: long dark bangs, high white collar, dark blue, a purple rope belt.
        {.name = "Emo Ninja", .skin = hex(0xf3dcc8), .hair = Hair::Fringe, .hairColor = hex(0x1c1f3a),
         .torso = Torso::HighCollar, .shirt = hex(0x27294a), .shirtAccent = hex(0xe6e8f0),
         .belt = hex(0x6a3d9a), .buckle = hex(0x6a3d9a), .upperArm = hex(0x27294a),
         .lowerArm = hex(0xf3dcc8), .hand = hex(0xf3dcc8), .cuff = hex(0x27294a),
         .upperLeg = hex(0x3a3a4a), .lowerLeg = hex(0x3a3a4a), .footwear = Footwear::Sandals,
         .shoe = hex(0x1c1f3a)},
        // 38: pink hair, red forehead band, red top with a white disc, black shorts.
        {.name = "Ninja Girl", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0xff8fb8),
         .headgear = Headgear::ForeheadPlate, .gearColor = hex(0xc8102e), .gearAccent = hex(0xc7cdd4),
         .eyeColor = hex(0x2e9e5a), .torso = Torso::Plain, .shirt = hex(0xd62839), .emblem = Emblem::Circle,
         .emblemColor = kWhite, .emblemAccent = hex(0xd62839), .upperArm = kSkinLight, .lowerArm = kSkinLight,
         .hand = hex(0x1a1a1a), .legwear = Legwear::Shorts, .upperLeg = hex(0x1f1f1f), .lowerLeg = kSkinLight,
         .footwear = Footwear::Boots, .shoe = hex(0x1f1f1f)},
        // 39: silver hair, mask over mouth, green flak vest over navy.
        {.name = "Ninja Sensei", .skin = kSkinLight, .hair = Hair::Spiky, .hairColor = hex(0xd8dce0),
         .headgear = Headgear::ForeheadPlate, .gearColor = kNavy, .gearAccent = hex(0xc7cdd4),
         .mask = Mask::LowerFace, .maskColor = kNavy, .torso = Torso::FlakVest, .shirt = hex(0x5a7a3e),
         .shirtAccent = kNavy, .upperArm = kNavy, .lowerArm = kNavy, .hand = kNavy,
         .upperLeg = kNavy, .lowerLeg = kNavy, .footwear = Footwear::Sandals, .shoe = hex(0x101a36)},
        // 40: tiara with a star, red and gold armour, blue skirt, red boots.
        {.name = "Amazon Warrior", .skin = kSkinTan, .hair = Hair::Long, .hairColor = hex(0x15151f),
         .headgear = Headgear::Tiara, .gearColor = kGold, .gearAccent = hex(0xd62828), .torso = Torso::Plain,
         .shirt = hex(0xc8102e), .emblem = Emblem::Eagle, .emblemColor = kGold, .belt = kGold, .buckle = kGold,
         .upperArm = kSkinTan, .lowerArm = kSkinTan, .hand = kSkinTan, .cuff = hex(0xdfe3e8),
         .legwear = Legwear::Skirt, .upperLeg = hex(0x1f3f9a), .lowerLeg = kSkinTan,
         .footwear = Footwear::Boots, .shoe = hex(0xc8102e)},
        // 41: eared black cowl, grey suit, a magnifying glass, yellow belt (black cape).
        {.name = "Dark Detective", .skin = kSkinLight, .headgear = Headgear::EaredCowl,
         .gearColor = hex(0x24242c), .torso = Torso::Muscle, .shirt = hex(0x6d7280), .shirtAccent = hex(0x6d7280),
         .emblem = Emblem::Magnifier, .emblemColor = hex(0xffd400), .emblemAccent = hex(0xbfe6ff),
         .belt = hex(0xffd400), .buckle = hex(0xffe97a), .upperArm = hex(0x6d7280),
         .lowerArm = hex(0x6d7280), .hand = hex(0x24242c), .upperLeg = hex(0x6d7280),
         .lowerLeg = hex(0x6d7280), .footwear = Footwear::Boots, .shoe = hex(0x24242c)},
        // 42: bald and plain, yellow suit, red gloves and boots (red cape).
        {.name = "Over Powered Man", .skin = kSkinLight, .torso = Torso::Plain, .shirt = hex(0xffd21f),
         .emblem = Emblem::None, .belt = hex(0x1a1a1a), .buckle = hex(0xf4c22a), .upperArm = hex(0xffd21f),
         .lowerArm = hex(0xffd21f), .hand = hex(0xd62828), .cuff = hex(0xd62828),
         .upperLeg = hex(0xffd21f), .lowerLeg = hex(0xffd21f), .footwear = Footwear::Boots,
         .shoe = hex(0xd62828)},
        // 43: glasses and goatee, orange hazard suit with a dark chest plate.
        {.name = "Silent Protagonist", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x5a3a22),
         .mask = Mask::Glasses, .maskColor = hex(0x222222), .faceDetail = FaceDetail::Goatee,
         .torso = Torso::HazardSuit, .shirt = hex(0xf28c28), .shirtAccent = hex(0x3a3f47),
         .emblem = Emblem::Circle, .emblemColor = hex(0xf28c28), .emblemAccent = hex(0x3a3f47),
         .belt = hex(0x3a3f47), .buckle = hex(0xa9b1ba), .upperArm = hex(0xf28c28),
         .lowerArm = hex(0x3a3f47), .hand = hex(0x3a3f47), .upperLeg = hex(0xf28c28),
         .lowerLeg = hex(0x3a3f47), .footwear = Footwear::Boots, .shoe = hex(0x2a2e34)},
        // 44: yellow skin, two hairs, stubble, white shirt, blue trousers.
        {.name = "Mr Doh", .skin = hex(0xffd94a), .hair = Hair::TwoHairs, .faceDetail = FaceDetail::Stubble,
         .torso = Torso::Tee, .shirt = kWhite, .shirtAccent = hex(0xc9cdd6), .upperArm = kWhite,
         .lowerArm = hex(0xffd94a), .hand = hex(0xffd94a), .upperLeg = hex(0x3b6fb6),
         .lowerLeg = hex(0x3b6fb6), .shoe = hex(0x6e6e6e)},
        // 45: grey temples and goatee, blue tunic with a gold amulet, red sash (red cape).
        {.name = "Dr Abnormal", .skin = kSkinLight, .hair = Hair::GreyTemples, .hairColor = hex(0x1a1a1a),
         .faceDetail = FaceDetail::Goatee, .torso = Torso::Gi, .shirt = hex(0x1f3f9a),
         .shirtAccent = hex(0x142a66), .emblem = Emblem::Circle, .emblemColor = kGold,
         .emblemAccent = hex(0x3fd06a), .belt = hex(0xb3121b), .buckle = kGold,
         .upperArm = hex(0x1f3f9a), .lowerArm = hex(0x142a66), .hand = hex(0x7a1a1a),
         .upperLeg = hex(0x1b1d33), .lowerLeg = hex(0x1b1d33), .footwear = Footwear::Boots,
         .shoe = hex(0x3a2616)},
        // 46: a flaming skull, black studded leather, chains.
        {.name = "Undead Badass", .skin = hex(0xf0ead6), .headgear = Headgear::FlameSkull,
         .gearColor = hex(0xff6a13), .gearAccent = hex(0xffd400), .torso = Torso::Studded,
         .shirt = hex(0x1f1f22), .shirtAccent = hex(0xc7cdd4), .belt = hex(0x34343a), .buckle = kSilver,
         .upperArm = hex(0x1f1f22), .lowerArm = hex(0x1f1f22), .hand = hex(0x111114), .cuff = kSilver,
         .spikedCuffs = true, .upperLeg = hex(0x2a2a2e), .lowerLeg = hex(0x2a2a2e),
         .footwear = Footwear::Boots, .shoe = hex(0x111114)},
        // 47: red and black masked mercenary with white eye patches (red cape).
        {.name = "Destructive Guy", .skin = hex(0xb3121b), .mask = Mask::EyePatches,
         .maskColor = hex(0x15151f), .torso = Torso::Muscle, .shirt = hex(0xb3121b),
         .shirtAccent = hex(0x15151f), .belt = hex(0x6b4423), .buckle = hex(0xb3121b),
         .upperArm = hex(0xb3121b), .lowerArm = hex(0x15151f), .hand = hex(0x15151f),
         .upperLeg = hex(0xb3121b), .lowerLeg = hex(0x15151f), .footwear = Footwear::Boots,
         .shoe = hex(0x15151f)},
        // 48: green mask, black and green suit, a glowing lamp on the chest, white gloves.
        {.name = "Verdent Lamp", .skin = kSkinLight, .hair = Hair::Short, .hairColor = hex(0x4a2f1c),
         .mask = Mask::Domino, .maskColor = hex(0x2fbf4f), .eyeColor = hex(0x2fbf4f), .torso = Torso::Muscle,
         .shirt = hex(0x2fbf4f), .shirtAccent = hex(0x1a1a1a), .emblem = Emblem::Lamp,
         .emblemColor = hex(0x2fbf4f), .emblemAccent = kWhite, .upperArm = hex(0x2fbf4f),
         .lowerArm = hex(0x1a1a1a), .hand = kWhite, .upperLeg = hex(0x1a1a1a), .lowerLeg = hex(0x2fbf4f),
         .footwear = Footwear::Boots, .shoe = hex(0x1f9a3c)},
        // 49: a tusked metal mask, dreadlocks, net armour, gauntlets (red cape).
        {.name = "Alien Hunter", .skin = hex(0x7d7f3a), .hair = Hair::Dreads, .hairColor = hex(0x1a1a1a),
         .headgear = Headgear::HunterMask, .gearColor = hex(0xa9b1ba), .gearAccent = hex(0xff2a2a),
         .torso = Torso::Mesh, .shirt = hex(0x7d7f3a), .shirtAccent = hex(0x1e1e1e), .belt = hex(0xa9b1ba),
         .buckle = hex(0x6c757d), .upperArm = hex(0x7d7f3a), .lowerArm = hex(0x7d7f3a),
         .hand = hex(0x5d5f2a), .cuff = hex(0xa9b1ba), .upperLeg = hex(0x3a3328), .lowerLeg = hex(0x7d7f3a),
         .footwear = Footwear::Boots, .shoe = hex(0x5a5f66)},
    };
}

} // namespace

// Gives read-only access to the whole table. Valid positions run from 0 to 49, and operator[] on a
// vector doesn't check them, so loops should go by size(). The rows are const: code that wants a
// variation of a character has to copy its CharacterDesign and change the copy, which leaves the
// shared row as it was.
const std::vector<CharacterDesign>& CharacterRoster::designs() {
    // Being a local static, the table is built when the first call arrives and not at program
    // start, and C++ guarantees that concurrent first calls build it just once. Later calls skip
    // buildDesigns altogether. If building throws, for example for lack of memory, the static
    // stays uninitialised and the next call tries again.
    static const std::vector<CharacterDesign> table = buildDesigns();
    // No copy is made. The vector is never changed after it is built, so references and pointers
    // to its rows stay valid until static objects are destroyed at program exit. Binding the
    // result to a plain `auto` variable would copy all fifty rows with their strings; use a const
    // reference.
    return table;
}

} // namespace art
