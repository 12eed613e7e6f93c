#pragma once

#include "Canvas.h"
#include "CharacterDesign.h"

namespace art {

// Draws the four limb images: "%d-player-uarm.png", "%d-player-larm.png",
// "%d-player-uleg.png" and "%d-player-lleg.png". Each is a capsule whose
// rounded ends sit on the joints the figure turns them about.
class LimbPainter final {
public:
    explicit LimbPainter(const CharacterDesign& design);

    void upperArm(const Canvas& canvas) const;
    void lowerArm(const Canvas& canvas) const;
    void upperLeg(const Canvas& canvas) const;
    void lowerLeg(const Canvas& canvas) const;

private:
    void shoe(const Canvas& canvas) const;
    void bareFoot(const Canvas& canvas) const;

    const CharacterDesign& d_;
};

} // namespace art
