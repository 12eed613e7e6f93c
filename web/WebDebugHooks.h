#pragma once

namespace eng {
class Application;
}

namespace web {

// Hooks the browser test calls from the page (exported as qr_debug_*): frame
// and touch counters, and the save store. Nothing runs until a hook is called.
void afterFrame(eng::Application& app);

// The main thread's time for one browser frame (performance.now() before and
// after), and whether it stepped the game. Kept only while the test records.
void noteFrameTime(double milliseconds, bool stepped);

} // namespace web
