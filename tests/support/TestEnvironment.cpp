// Linked into every test program: headless video and silent audio, unless the
// caller already chose otherwise. Runs before main, so SDL sees it at init.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const TestEnvironment testEnvironment;

} // namespace
