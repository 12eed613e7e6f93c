#pragma once

#include <string>
#include <vector>

namespace stagetools {

// The game's singletons set up for running stages with no window, no sound
// and no renderer, the way the tools need them:
//   - the save store lives in a fresh temporary folder, so no player's
//     progress is read or touched (the folder goes when this object does);
//   - effects are low, sound, music and the ghost off (none changes play);
//   - the director has the game's design size;
//   - maps are searched in `mapsDir` first, when one is given;
//   - the engine's log is kept off stderr unless `echoLog` is set.
// It refuses (ok() false, error() says why) when the game's generated images
// are missing: a stage then still builds, but with boxes of size zero, and a
// run would prove nothing.
// One at a time per process.
class HeadlessGame final {
public:
    HeadlessGame(const std::string& mapsDir, bool echoLog);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The images whose sizes decide play (the player's box, the hazards'
    // bodies, the pickups, the exit) that the asset search paths do not find.
    static std::vector<std::string> missingImages();
    // "" when they are all there; else a message naming what is missing and
    // how to make it.
    static std::string missingImagesMessage();

    // Names the stage in hand the way the stage select does. The world and
    // stage come from a name "w%ds%d.tmx" (for the medal time and records);
    // any other name plays as world 1, stage 1.
    static void chooseStage(const std::string& mapFile, bool nega, int character);

    // Fresh director at the design size, ready for a new stage scene.
    static void resetDirector();

private:
    std::string storeFolder_;
    std::string error_;
};

} // namespace stagetools
