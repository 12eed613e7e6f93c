#pragma once

#include <string>

class StageSim;

namespace stagetools {

// Every hazard of a running stage's simulation at one frame, as text that is the same on
// every run and in every build type, so that two runs (or two versions of the
// stage) can be compared byte for byte. After one line for the stage,
//   <frame> stage ready|playing|dead|cleared
// each hazard gets a line, kind by kind (spikes, rovers, shooters,
// spinners, stompers), each kind in map order:
//   <frame> <kind><index> <x> <y> box <x> <y> <w> <h> <state> [hit]
// in map space, to hundredths. The position is the hazard's own, the
// shooter's is its shot's; the box is what the player must not touch. The
// state says whether the hazard is moving and which way it faces or goes:
//   spike:   still
//   rover:   moving|idle left|right
//   shooter: moving|waiting|idle
//   spinner: moving|idle left|right <angle>
//   stomper: moving|idle down|up
// "hit" marks a box that meets the player's box.
class HazardTrace final {
public:
    // Played through the stage scene, trace the scene's own simulation: a
    // test holds the scene's nodes to it (StageSimTest).
    static void appendFrame(const StageSim& stage, int frame, std::string& out);
};

} // namespace stagetools
