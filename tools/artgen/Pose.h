#pragma once

namespace art {

// Joint angles of the figure as the game poses it (degrees, clockwise on
// screen), used to assemble figures for review pictures.
struct Pose {
    double rootRotation = 0.0;
    double rootY = 20.0;
    double torsoScaleX = 1.0;
    bool raisedArms = false;
    bool narrowLegs = false;
    double upperArmL = 0.0;
    double lowerArmL = 0.0;
    double upperArmR = 0.0;
    double lowerArmR = 0.0;
    double upperLegL = 0.0;
    double lowerLegL = 0.0;
    double upperLegR = 0.0;
    double lowerLegR = 0.0;

    static Pose idle();
    // One moment of the run cycle, moving left.
    static Pose run();
    static Pose jump();
    static Pose wallHang();
};

} // namespace art
