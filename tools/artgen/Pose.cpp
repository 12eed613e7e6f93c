/*
 * Supplies fixed poses as plain values. Each function starts from a default Pose and sets what
 * differs, so a changed default reaches the poses that leave that field alone. The three moving
 * poses share a narrowed torso, raised arms and narrow legs.
 */
#include "Pose.h"

namespace art {

Pose Pose::idle() { return {}; }

Pose Pose::run() {
    Pose p;
    p.rootRotation = -15.0;
    p.rootY = 5.0;
    p.torsoScaleX = 0.8;
    p.raisedArms = true;
    p.narrowLegs = true;
    p.upperArmL = 80.0;
    p.lowerArmL = 80.0;
    p.upperArmR = -80.0;
    p.lowerArmR = 80.0;
    p.upperLegL = -60.0;
    p.lowerLegL = -10.0;
    p.upperLegR = 90.0;
    p.lowerLegR = -90.0;
    return p;
}

Pose Pose::jump() {
    Pose p;
    p.torsoScaleX = 0.8;
    p.raisedArms = true;
    p.narrowLegs = true;
    // The arms mirror each other: the right side repeats the left side's angles with the sign
    // flipped.
    p.upperArmL = 120.0;
    p.lowerArmL = 25.0;
    p.upperArmR = -120.0;
    p.lowerArmR = -25.0;
    p.upperLegL = 90.0;
    p.lowerLegL = -120.0;
    p.upperLegR = -15.0;
    p.lowerLegR = 0.0;
    return p;
}

Pose Pose::wallHang() {
    Pose p;
    p.rootRotation = 20.0;
    p.torsoScaleX = 0.8;
    p.raisedArms = true;
    p.narrowLegs = true;
    p.upperArmL = 90.0;
    p.lowerArmL = 30.0;
    p.upperArmR = -30.0;
    p.lowerArmR = 10.0;
    p.upperLegL = 90.0;
    p.lowerLegL = -120.0;
    p.upperLegR = 15.0;
    p.lowerLegR = 0.0;
    return p;
}

} // namespace art
