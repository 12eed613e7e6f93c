#pragma once

#include "Canvas.h"

namespace art {

// The six images of one character's figure.
struct FigureParts {
    Canvas head;
    Canvas body;
    Canvas upperArm;
    Canvas lowerArm;
    Canvas upperLeg;
    Canvas lowerLeg;
};

} // namespace art
