/*
 * Turns presenting on and, when direct, drops the frame target; frameTarget_ holds that target
 * until the destructor puts it back.
 */
#include "WindowOutput.h"

#include "engine/render/Renderer.h"

namespace bench {

WindowOutput::WindowOutput(eng::Renderer& renderer, bool direct)
    : renderer_(renderer), frameTarget_(renderer.frameTarget()) {
    renderer_.setPresentEnabled(true);
    if (direct) {
        renderer_.setFrameTarget(nullptr);
    }
}

WindowOutput::~WindowOutput() {
    renderer_.setFrameTarget(frameTarget_);
    renderer_.setPresentEnabled(false);
}

} // namespace bench
