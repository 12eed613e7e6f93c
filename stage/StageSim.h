#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "objects/HazardMotion.h"
#include "objects/MotionTiming.h"
#include "player/PlayerBody.h"

// One attempt at a stage as a plain value: the player's body, the solid
// tiles, the stage timer, every hazard's motion and contact box, the pickups
// and the exit, the death's restart and the clear. No engine node, action or
// singleton: copying it (the tiles are shared, never changed) gives a second
// stage that goes on exactly like the first when fed the same controls.
//
// A frame is step(): first what the stage scene's frame step did (the
// player's motion at the fixed kStep, a fall, the timer, the tiles, the
// pickups, the keys and the hazards touched, the spinners' orbits), then
// what the engine's action pass did with the frame's clock time (wall
// releases, the hazards' motion, the pickups' bob, the restart after a
// death). So the contacts of a frame see the hazards where the frame before
// left them, as they always have. Controls (apply) act at once, between
// frames, as the on-screen strips' handlers do.
//
// The arithmetic is the stage scene's, float for float, so a replay gives
// the same result, path and hazard trace through either.
class StageSim {
public:
    static constexpr float kStep = 0.0167f;
    static constexpr float kClockStep = 1.0f / 60.0f;
    static constexpr float kFallLimit = -800.0f;
    static constexpr int kExitKeyCount = 4;
    // The death's banner sweeps in and out, then the attempt restarts.
    static constexpr float kBannerLeg = 0.65f;

    enum class Control { Left, Right, Jump };
    enum class Phase { Ready, Playing, Dead, Cleared };
    // In the order the stage makes them: the looks draw random numbers as
    // they are made, so the order stays.
    enum class HazardKind { Spike, Shooter, Rover, Spinner, Stomper };
    enum class PickupKind { Gem, Trophy, ExitKey };
    // Fell below the stage, touched a hazard, or ended from outside a frame
    // (end()).
    enum class Death { None, Fell, Hazard, Ended };

    // The solid tiles of the collision layer. Columns count from the map's
    // left edge, rows from its top edge down.
    struct Tiles {
        eng::Size mapSize;   // in tiles
        eng::Size tileSize;  // in points
        // The collision layer's own size, and a cell a tile, row by row.
        int columns = 0;
        int rows = 0;
        std::vector<std::uint8_t> solid;

        // False off the layer, or for a coordinate that is not a number.
        bool solidAt(eng::Vec2 coord) const;
        eng::Vec2 coordForPosition(eng::Vec2 position) const;
        eng::Rect boxAt(eng::Vec2 coord) const;
    };

    // How a sprite is laid into its parent: anchor in points and content
    // size; its position, rotation and scale come from the motion.
    struct SpriteShape {
        eng::Size size;
        eng::Vec2 anchorInPoints;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        // The box of the sprite placed at `at`, turned by `rotation`.
        eng::Rect boxAt(eng::Vec2 at, float rotation) const;
    };

    // One hazard kind: start, stop, reset, the stage's step, the clock's
    // tick and the contact box. A new kind is one such struct and a row
    // where the stage's hazards are captured.
    struct Spike {
        eng::Vec2 position;
        eng::Rect box;
        void reset() {}
        void start() {}
        void stop() {}
        void stageStep(float) {}
        MotionEvents tick(float) { return {}; }
        bool clockRuns() const { return false; }
        eng::Vec2 shownAt() const { return position; }
        eng::Rect contactBox() const { return box; }
    };
    // A kind moved by its own motion clock: the clock runs from start to
    // stop, and a reset puts the motion back where the map placed it.
    template <class Motion>
    struct Clocked {
        Motion motion;
        bool clock = false;
        void reset() { stop(); motion.reset(); }
        void start() { stop(); motion.start(); clock = true; }
        void stop() { motion.stop(); clock = false; }
        void stageStep(float) {}
        MotionEvents tick(float dt) { return motion.advance(dt); }
        bool clockRuns() const { return clock; }
    };
    struct Shooter : Clocked<ShooterMotion> {
        SpriteShape projectile;
        float nodeScale = 1.0f;
        eng::Vec2 shownAt() const { return motion.shot(); }
        eng::Rect contactBox() const;
    };
    struct Rover : Clocked<RoverMotion> {
        SpriteShape body;
        eng::Vec2 anchorInPoints;
        float nodeScale = 1.0f;
        eng::Vec2 shownAt() const { return motion.position(); }
        eng::Rect contactBox() const;
    };
    struct Spinner : Clocked<SpinnerMotion> {
        SpriteShape body;
        eng::Vec2 anchorInPoints;
        float nodeScale = 1.0f;
        // The orbit moves with the stage's own step.
        void stageStep(float dt) { motion.orbit(dt); }
        eng::Vec2 shownAt() const { return motion.position(); }
        eng::Rect contactBox() const;
    };
    struct Stomper : Clocked<StomperMotion> {
        SpriteShape body;
        eng::Vec2 anchorInPoints;
        float nodeScale = 1.0f;
        // A stop leaves the clock running for a bounce under way (a reset
        // or a start still stops it first).
        void stop() { motion.stop(); }
        eng::Vec2 shownAt() const { return motion.position(); }
        eng::Rect contactBox() const;
    };
    using Hazard = std::variant<Spike, Shooter, Rover, Spinner, Stomper>;

    // What a hazard's clock brought about in the last frame, for its effects.
    struct HazardState {
        Hazard hazard;
        MotionEvents events;
    };

    // A gem, the trophy or an exit key, bobbing in place.
    struct Pickup {
        PickupKind kind = PickupKind::Gem;
        eng::Vec2 position;
        eng::Vec2 anchorInPoints;
        SpriteShape picture;
        bool collected = false;
        // The picture's bob: up, then down, eased, over and over.
        motion::LegLoop<2> bob;
        eng::Vec2 bobOffset;
        eng::Vec2 bobFrom;
        eng::Rect contactBox() const;
    };

    // What one frame, or one control, brought about.
    struct Events {
        PlayerBody::Events body;
        bool started = false;
        bool cleared = false;
        Death died = Death::None;
        // The hazard touched first in a death by a hazard (index in hazards()).
        int deathHazard = -1;
        bool restarted = false;
        // Bit i: the i-th pickup was taken in the frame.
        std::uint64_t pickupsTaken = 0;
        bool exitOpened = false;
        // Some hazard's clock made an event (see HazardState::events).
        bool hazardEvents = false;
    };

    // Everything the stage knows at its set-up (built by the stage scene
    // from its map, or by a test).
    struct Layout {
        std::shared_ptr<const Tiles> tiles;
        PlayerBody::Shape playerShape;
        eng::Vec2 spawn;
        eng::Rect exitBox;
        float medalTime = 15.0f;
        std::vector<Hazard> hazards;
        std::vector<Pickup> pickups;
    };

    StageSim() = default;
    explicit StageSim(Layout layout);

    // A press or a release, now. Dropped while the controls are off (after a
    // death until the restart, and after the clear).
    Events apply(Control control, bool press);
    // One frame: the stage's step, then `clockDt` of the engine's clock.
    Events step(float clockDt = kClockStep);
    // What a press does to a stage that is ready, without one.
    Events start();
    // Ends the attempt as a death does, between frames.
    Events end();
    // Clears the stage between frames, as reaching the open exit does, the
    // timer standing at `elapsed` (a clear at a chosen time, for tests).
    Events clearAt(float elapsed);

    // The solid tiles of the 3 x 3 block around `at`, added to `out`: the row
    // above left to right, then the middle row, then the row below.
    static void surroundingTiles(const Tiles& tiles, eng::Vec2 at, std::vector<eng::Rect>& out);
    // Pushes the body's proposed position out of one tile. The overlap is
    // measured on `playerBox`, the step's uncorrected box, while the contact
    // points follow the position as earlier tiles corrected it. A press
    // toward a wall (`leftHeld`, `rightHeld`) may catch it.
    static void resolveTile(PlayerBody& body, bool leftHeld, bool rightHeld, eng::Rect playerBox, eng::Rect tileBox,
                            bool& wallContact);

    Phase phase() const { return phase_; }
    bool inPlay() const { return phase_ == Phase::Playing; }
    bool dead() const { return phase_ == Phase::Dead; }
    bool cleared() const { return phase_ == Phase::Cleared; }
    bool controlsEnabled() const { return controlsEnabled_; }
    float elapsedTime() const { return elapsedTime_; }
    float medalTime() const { return medalTime_; }
    int gemTotal() const { return gemTotal_; }
    int gemsCollected() const { return gemsCollected_; }
    bool trophyCollected() const { return trophyCollected_; }
    bool hasExitKeys() const { return hasExitKeys_; }
    bool exitOpen() const { return exitOpen_; }
    bool leftHeld() const { return leftHeld_; }
    bool rightHeld() const { return rightHeld_; }
    const PlayerBody& body() const { return body_; }
    eng::Vec2 playerPosition() const { return body_.position; }
    eng::Rect playerBox() const { return body_.boundingBox(); }
    const std::vector<HazardState>& hazards() const { return hazards_; }
    const std::vector<Pickup>& pickups() const { return pickups_; }
    const Tiles* tiles() const { return tiles_.get(); }

private:
    void startPlay(Events& events);
    void stageStep(Events& events);
    void collideWithTiles(Events& events);
    static bool shouldCling(const PlayerBody& body, bool pressingTowardWall);
    void touchPickups(Events& events);
    void touchHazards(Events& events);
    void clockStep(float dt, Events& events);
    void die(Death how, int hazard, Events& events);
    void clear(Events& events);
    void stopHazards();
    void restart(Events& events);

    std::shared_ptr<const Tiles> tiles_;
    PlayerBody body_;
    eng::Vec2 spawn_;
    eng::Rect exitBox_;
    std::vector<HazardState> hazards_;
    std::vector<Pickup> pickups_;
    // Reused every frame: at most the 3 x 3 tiles around the player.
    std::vector<eng::Rect> tileBoxes_;

    Phase phase_ = Phase::Ready;
    bool controlsEnabled_ = true;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    float elapsedTime_ = 0.0f;
    float medalTime_ = 15.0f;
    int gemTotal_ = 0;
    int gemsCollected_ = 0;
    bool trophyCollected_ = false;
    bool hasExitKeys_ = false;
    bool exitOpen_ = true;
    // The death's banner, counting toward the restart.
    motion::LegSequence<4> restartTimer_;
    bool restartPending_ = false;
};
