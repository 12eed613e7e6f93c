#pragma once

class GameScene;

namespace web {

// The game's side of the page around it (web/shell.html):
//   - after every frame, pageAfterFrame() tells the page when a stage starts
//     or stops being shown (Module.qrPage.stageShown(bool)), which holds a
//     screen wake lock while a stage is on screen;
//   - the page calls qr_page_hidden() (exported) when it is hidden or closed:
//     the save folder is pushed to browser storage at once. The frames stop
//     by themselves (a hidden page gets no animation frames, and SDL's
//     hidden-window event sends the game to the background).
// Does nothing before the first frame; safe to call with no scene running.
void pageAfterFrame();

// The stage scene of the running scene, if one is shown.
GameScene* runningStage();

} // namespace web
