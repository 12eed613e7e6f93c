#pragma once

namespace art {

struct PartSize {
    int width = 0;
    int height = 0;
};

// The sizes of the player figure's part images and of the hit box, chosen
// together with the tile size. The figure hangs its parts by these sizes
// (torso centre at the root, head on the torso's top, arms from the torso's top
// corners, legs from its bottom), and its root sits 20 units above the player's
// centre at scale 1.2. With these sizes the soles of the resting figure land on
// the bottom of the 112-unit collision box.
struct FigureLayout {
    static constexpr int kTileSize = 128;
    // "player4.png": the collision box is half its width and its full height (48 x 112).
    static constexpr PartSize kHitBox{96, 112};

    static constexpr PartSize kHead{44, 46};
    static constexpr PartSize kBody{24, 26};
    static constexpr PartSize kUpperArm{9, 19};
    static constexpr PartSize kLowerArm{9, 19};
    static constexpr PartSize kUpperLeg{11, 31};
    static constexpr PartSize kLowerLeg{21, 35};

    // How the game hangs the parts (anchors as fractions of a part's size,
    // offsets in units of the parent part's own space).
    static constexpr double kRootScale = 1.2;
    static constexpr double kRootRestY = 20.0;
    static constexpr double kElbowRise = 3.5;
    static constexpr double kKneeRise = 4.5;
    static constexpr double kLowerArmAnchorY = 0.816;
    static constexpr double kLegAnchorY = 0.827;

    // The face inside the head image (image axes, y down): a disc resting on
    // the image's bottom edge, with room above it for hats and hair.
    static constexpr double kFaceX = 22.0;
    static constexpr double kFaceY = 30.6;
    static constexpr double kFaceRadius = 15.0;

    // The leg column inside the lower-leg image; the shoe reaches left of it.
    static constexpr double kShinX = 10.5;
};

} // namespace art
