#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {
class Renderer;
}

namespace bench {

// A window of the size a laptop, or a phone in landscape, gives the game.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// While it lives, frames of a headless renderer go to its window and are
// presented, as in a visible one: through the design-size frame target and a
// copy, or (direct) straight in. Headless rendering comes back at the end.
class WindowOutput {
public:
    WindowOutput(eng::Renderer& renderer, bool direct);
    ~WindowOutput();
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

private:
    eng::Renderer& renderer_;
    eng::RefPtr<eng::Texture> frameTarget_;
};

} // namespace bench
