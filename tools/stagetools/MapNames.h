#pragma once

#include <array>

// The layer, group and object names the stage reads from its maps.
namespace stagetools::names {

inline constexpr const char* kPlatforms = "Platforms Layer";
inline constexpr const char* kLeftSlopes = "LSlopes Layer";
inline constexpr const char* kRightSlopes = "RSlopes Layer";

inline constexpr const char* kTutorial = "Tutorial Pieces";
inline constexpr const char* kSpawn = "Spawn Point Layer";
inline constexpr const char* kStartPoint = "StartPoint";
inline constexpr const char* kEndPoint = "EndPoint";
inline constexpr const char* kGems = "Gem Layer";
inline constexpr const char* kTrophyName = "T";
inline constexpr const char* kExitKeys = "ExitKey Layer";
inline constexpr const char* kSpikes = "Spikes Layer";
inline constexpr const char* kShooters = "Shooter Layer";
inline constexpr const char* kShooterEnds = "Shooter End Points";
inline constexpr const char* kRoverStarts = "Rover Start Points";
inline constexpr const char* kRoverEnds = "Rover End Points";
inline constexpr const char* kSpinners = "Spinner Layer";
inline constexpr const char* kSpinnerCentres = "Spinner Centers";
inline constexpr const char* kStomperStarts = "Stomper Start Points";
inline constexpr const char* kStomperEnds = "Stomper End Points";

inline constexpr const char* kMoveSpeed = "MoveSpeed";
inline constexpr const char* kNodeScale = "NodeScale";
inline constexpr const char* kStartDelay = "StartDelay";
inline constexpr const char* kDirection = "Direction";

// A hazard kind read from two groups whose i-th objects belong together.
struct PairedKind {
    const char* kind;
    const char* first;
    const char* second;
    // The second point is a centre the hazard circles, not an end it travels to.
    bool secondIsCentre;
};

inline constexpr std::array<PairedKind, 4> kPairedKinds{{
    {"shooter", kShooters, kShooterEnds, false},
    {"rover", kRoverStarts, kRoverEnds, false},
    {"spinner", kSpinners, kSpinnerCentres, true},
    {"stomper", kStomperStarts, kStomperEnds, false},
}};

// Every object group the stage reads; any other is ignored by the game.
inline constexpr std::array<const char*, 13> kKnownGroups{
    kTutorial,  kSpawn,          kGems,          kExitKeys,      kSpikes,         kShooters,     kShooterEnds,
    kRoverStarts, kRoverEnds,    kSpinners,      kSpinnerCentres, kStomperStarts, kStomperEnds,
};

} // namespace stagetools::names
