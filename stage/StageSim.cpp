/*
 * Advances one attempt by letting the player's body propose a position, correcting it against
 * nearby tiles, and then testing pickups and hazards before the clocks move on. The phase guards
 * the outcome: startPlay leaves Ready, die acts only while Playing, clear is refused once the
 * attempt is over, and restart leads from Dead back to Ready when the banner timer has run.
 * Cleared has no way back. Each public call that acts on the stage returns a fresh Events; apply
 * and step also hand over the body's own events and empty them, so none is reported twice.
 */
#include "stage/StageSim.h"

#include <cmath>

#include "engine/core/AffineTransform.h"
#include "engine/core/Easing.h"

namespace {

// At least this many of a side's five contact points must lie in a tile for
// that side to count as touching it.
constexpr int kPointsForContact = 3;
// While rising after a jump, the player catches a wall only once it has
// nearly stopped going up.
constexpr float kClingRiseLimit = 200.0f;
// A pickup's picture bobs this high, in legs of this long.
constexpr float kBobSeconds = 1.15f;
constexpr float kBobHeight = 5.0f;

// Each tile is judged by itself: if five bottom points fall two in one tile and three in its
// neighbour, only the neighbour counts as touched.
template <typename Points>
bool mostPointsInside(const Points& points, const eng::Rect& box) {
    int inside = 0;
    for (const eng::Vec2& point : points) {
        inside += box.containsPoint(point) ? 1 : 0;
    }
    return inside >= kPointsForContact;
}

// The box of something placed in the stage at `at` (no turn, no scale) and
// holding `inside` in its own space.
eng::Rect placedBox(eng::Vec2 at, eng::Vec2 anchorInPoints, float scaleX, const eng::Rect& inside) {
    return eng::AffineTransform::placing(at, 0.0f, scaleX, 1.0f, anchorInPoints).applyToRect(inside);
}

// The bob's legs, as a stackable, eased move of the picture by +-kBobHeight.
struct BobLegs {
    StageSim::Pickup& p;
    eng::Vec2 delta(std::size_t leg) const { return eng::Vec2(0.0f, leg == 0 ? kBobHeight : -kBobHeight); }
    // Each leg remembers where it began, so at() adds the eased part to a fixed base instead of
    // piling it up frame after frame.
    void begin(std::size_t) { p.bobFrom = p.bobOffset; }
    void at(std::size_t leg, float t) {
        // At t == 1 the easing is bypassed, so rounding in the curve cannot leave the picture
        // slightly off its end point.
        p.bobOffset = p.bobFrom + delta(leg) * (t == 1.0f ? 1.0f : eng::ease(eng::Easing::SineInOut, t));
    }
    void end(std::size_t leg) { p.bobOffset = p.bobFrom + delta(leg) * 1.0f; }
};

} // namespace

// ------------------------------------------------------------------ tiles

bool StageSim::Tiles::solidAt(eng::Vec2 coord) const {
    // Flooring matters left of and above the layer: -0.5 becomes -1 and is refused, where a plain
    // cast would give column 0.
    const float x = std::floor(coord.x);
    const float y = std::floor(coord.y);
    // Written so that NaN fails too.
    if (!(x >= 0.0f && y >= 0.0f && x < static_cast<float>(columns) && y < static_cast<float>(rows))) {
        return false;
    }
    // Cells run row by row: with 10 columns, column 3 of row 2 is cell 2 * 10 + 3 = 23.
    return solid[static_cast<std::size_t>(static_cast<int>(y) * columns + static_cast<int>(x))] != 0;
}

// A point on a border belongs to the tile on its right, or below it.
eng::Vec2 StageSim::Tiles::coordForPosition(eng::Vec2 position) const {
    // Positions count up from the bottom and rows down from the top, hence the flip. On a map 10
    // tiles high with 32-point tiles, (40, 300) gives column 1 and row floor((320 - 300) / 32) =
    // 0.
    const double mapHeight = static_cast<double>(mapSize.height) * tileSize.height;
    const double column = std::floor(static_cast<double>(position.x) / tileSize.width);
    const double row = std::floor((mapHeight - position.y) / tileSize.height);
    return eng::Vec2(static_cast<float>(column), static_cast<float>(row));
}

eng::Rect StageSim::Tiles::boxAt(eng::Vec2 coord) const {
    const float mapHeight = mapSize.height * tileSize.height;
    // The + 1 finds the tile's lower edge: on that same map, column 1 of row 0 has its origin at
    // (32, 288).
    return eng::Rect(coord.x * tileSize.width, mapHeight - (coord.y + 1) * tileSize.height, tileSize.width,
                     tileSize.height);
}

// ------------------------------------------------------------------ boxes

eng::Rect StageSim::SpriteShape::boxAt(eng::Vec2 at, float rotation) const {
    return eng::AffineTransform::placing(at, rotation, scaleX, scaleY, anchorInPoints)
        .applyToRect(eng::Rect(0.0f, 0.0f, size.width, size.height));
}

// The projectile's box already carries NodeScale; the formula scales it once more.
eng::Rect StageSim::Shooter::contactBox() const {
    return hazardbox::scaledInset(projectile.boxAt(motion.shot(), 0.0f), nodeScale, hazardbox::kShooterInset);
}

// The art faces left; a horizontal scale of -1 faces it right.
eng::Rect StageSim::Rover::contactBox() const {
    // The inset is taken in the container's space, before the mirroring, so an uneven inset would
    // turn round with the figure.
    const eng::Rect inContainer = hazardbox::scaledInset(body.boxAt(motion.bodyOffset(), motion.bodyRotation()),
                                                           nodeScale, hazardbox::kRoverInset);
    return placedBox(motion.position(), anchorInPoints, motion.facingLeft() ? 1.0f : -1.0f, inContainer);
}

eng::Rect StageSim::Spinner::contactBox() const {
    const eng::Rect inContainer = hazardbox::scaledInset(body.boxAt(eng::Vec2(), motion.bodyRotation()), nodeScale,
                                                           hazardbox::kSpinnerInset);
    return placedBox(motion.position(), anchorInPoints, motion.facingLeft() ? 1.0f : -1.0f, inContainer);
}

eng::Rect StageSim::Stomper::contactBox() const {
    const eng::Rect inContainer =
        hazardbox::scaledInset(body.boxAt(eng::Vec2(), 0.0f), nodeScale, hazardbox::kStomperInset);
    return placedBox(motion.position(), anchorInPoints, 1.0f, inContainer);
}

eng::Rect StageSim::Pickup::contactBox() const {
    // The box includes the bob, so a pickup's reach rises and falls with its picture.
    return placedBox(position, anchorInPoints, 1.0f, picture.boxAt(bobOffset, 0.0f));
}

// ------------------------------------------------------------------ set-up

StageSim::StageSim(Layout layout)
    : tiles_(std::move(layout.tiles)), spawn_(layout.spawn), exitBox_(layout.exitBox), medalTime_(layout.medalTime) {
    body_.shape = layout.playerShape;
    body_.placeAt(spawn_);
    hazards_.reserve(layout.hazards.size());
    for (Hazard& hazard : layout.hazards) hazards_.push_back(HazardState{std::move(hazard), {}});
    pickups_ = std::move(layout.pickups);
    int keys = 0;
    for (Pickup& pickup : pickups_) {
        pickup.bob = motion::LegLoop<2>({kBobSeconds, kBobSeconds});
        pickup.bob.restart();
        gemTotal_ += pickup.kind == PickupKind::Gem ? 1 : 0;
        keys += pickup.kind == PickupKind::ExitKey ? 1 : 0;
    }
    // Only exactly four keys lock the exit; any other number leaves it open.
    hasExitKeys_ = keys == kExitKeyCount;
    exitOpen_ = !hasExitKeys_;
    // The restart waits for the third leg to end: 0.65 + 0.65 + 0 = 1.3 seconds.
    restartTimer_ = motion::LegSequence<4>({kBannerLeg, kBannerLeg, 0.0f, 0.0f});
    tileBoxes_.reserve(9);
    // Drops whatever the placing may have noted, so the first call reports only its own events.
    body_.events = {};
}

// ------------------------------------------------------------------ controls

StageSim::Events StageSim::apply(Control control, bool press) {
    Events events;
    // A dropped control leaves the body and the held flags untouched, releases included.
    if (!controlsEnabled_) return events;
    switch (control) {
    case Control::Jump:
        if (press) {
            body_.jump();
        } else {
            body_.unjump();
        }
        break;
    case Control::Left:
        if (press) {
            body_.moveLeft();
            leftHeld_ = true;
            // The latest press wins: at most one direction is held, and resolveTile takes that one
            // as pressing toward a wall.
            rightHeld_ = false;
        } else {
            body_.stopHMovement();
            leftHeld_ = false;
        }
        break;
    case Control::Right:
        if (press) {
            body_.moveRight();
            rightHeld_ = true;
            leftHeld_ = false;
        } else {
            body_.stopHMovement();
            rightHeld_ = false;
        }
        break;
    }
    // Only a press can start play; a release in a ready stage moves the body's state but not the
    // phase.
    if (press) startPlay(events);
    events.body = body_.events;
    body_.events = {};
    return events;
}

StageSim::Events StageSim::start() {
    Events events;
    startPlay(events);
    return events;
}

StageSim::Events StageSim::end() {
    Events events;
    // Does nothing unless the stage is in play. The -1 says that no hazard caused the death.
    die(Death::Ended, -1, events);
    return events;
}

StageSim::Events StageSim::clearAt(float elapsed) {
    Events events;
    // Checked here as well as in clear(), because the timer must not be overwritten once the
    // attempt is over.
    if (phase_ == Phase::Cleared || phase_ == Phase::Dead) return events;
    elapsedTime_ = elapsed;
    clear(events);
    return events;
}

void StageSim::startPlay(Events& events) {
    if (phase_ != Phase::Ready) return;
    phase_ = Phase::Playing;
    events.started = true;
    for (HazardState& state : hazards_) std::visit([](auto& h) { h.start(); }, state.hazard);
}

// ------------------------------------------------------------------ the frame

StageSim::Events StageSim::step(float clockDt) {
    Events events;
    stageStep(events);
    clockStep(clockDt, events);
    // Collected after both halves, so anything the body notes in its clock or during a restart
    // goes out with this same frame.
    events.body = body_.events;
    body_.events = {};
    return events;
}

void StageSim::stageStep(Events& events) {
    // The body advances in every phase and is told whether the stage is in play.
    body_.advance(kStep, inPlay());
    // Exactly -800 already counts as fallen. The early return also skips the hazards' stage step,
    // and keeps doing so while the body stays down there, though die() acts only once.
    if (body_.position.y <= kFallLimit) {
        die(Death::Fell, -1, events);
        return;
    }
    if (inPlay()) {
        // The timer follows the fixed step, not clockDt: 60 frames add 60 * 0.0167 = 1.002
        // seconds.
        elapsedTime_ += kStep;
        if (tiles_) surroundingTiles(*tiles_, body_.desiredPosition, tileBoxes_);
        // The order settles a frame with several contacts. If the exit clears the stage here,
        // pickups touched in the same frame still count, but a hazard no longer kills, because
        // die() needs the Playing phase.
        collideWithTiles(events);
        touchPickups(events);
        touchHazards(events);
    }
    for (HazardState& state : hazards_) std::visit([](auto& h) { h.stageStep(kStep); }, state.hazard);
}

void StageSim::surroundingTiles(const Tiles& tiles, eng::Vec2 at, std::vector<eng::Rect>& out) {
    const eng::Vec2 centre = tiles.coordForPosition(at);
    const eng::Size mapSize = tiles.mapSize;
    for (int i = 0; i < 9; ++i) {
        // i % 3 picks the column and i / 3 the row: i = 0 is the upper left tile, 4 the centre and
        // 7 the one straight below. resolveTile depends on this order, since each correction is
        // seen by the tiles after it.
        const eng::Vec2 coord(centre.x + static_cast<float>(i % 3 - 1), centre.y + static_cast<float>(i / 3 - 1));
        const bool outside = coord.x < 0 || coord.x >= mapSize.width || coord.y < 0 || coord.y >= mapSize.height;
        if (outside || !tiles.solidAt(coord)) {
            continue;
        }
        // Boxes are appended without clearing the list, so the caller must empty it between steps,
        // as collideWithTiles does on both of its ways out.
        out.push_back(tiles.boxAt(coord));
    }
}

void StageSim::collideWithTiles(Events& events) {
    bool wallContact = false;
    const eng::Rect playerBox = body_.boundingBox();
    // The exit comes before the tiles, and a clear returns without committing desiredPosition.
    // Keys are counted later in the frame, so an exit opened by the last key can be used from the
    // next frame at the earliest.
    if (exitOpen_ && playerBox.intersectsRect(exitBox_)) {
        clear(events);
        tileBoxes_.clear();
        return;
    }
    for (const eng::Rect& tileBox : tileBoxes_) {
        resolveTile(body_, leftHeld_, rightHeld_, playerBox, tileBox, wallContact);
    }
    // One side contact with any tile is enough to keep the hold; without one, the clinging body is
    // handed kLetGoSoon in place of a wall.
    if (!wallContact && body_.isClingingWall()) {
        body_.clingWall(PlayerBody::kLetGoSoon);
    }
    // Committed only after all the tiles have had their say.
    body_.position = body_.desiredPosition;
    tileBoxes_.clear();
}

// Catching a wall needs a press toward it and a player coming down: falling
// fast after walking off, or near the top of a jump.
bool StageSim::shouldCling(const PlayerBody& body, bool pressingTowardWall) {
    if (body.isClingingWall() || !pressingTowardWall) {
        return false;
    }
    // During a jump a rise of 150 may catch and one of 250 may not; any downward speed passes.
    // Without a jump the body must be falling fast.
    return body.jumping ? body.velocity.y < kClingRiseLimit : body.isFallingFast();
}

void StageSim::resolveTile(PlayerBody& body, bool leftHeld, bool rightHeld, eng::Rect playerBox, eng::Rect tileBox,
                           bool& wallContact) {
    if (!playerBox.intersectsRect(tileBox)) {
        return;
    }
    // The overlap is the two sizes less their union. A player spanning 10 to 30 and a tile
    // spanning 25 to 57 unite to 47, so the overlap is 20 - (47 - 32) = 5.
    const eng::Rect both = playerBox.unionWithRect(tileBox);
    const float overlapW = playerBox.size.width - (both.size.width - tileBox.size.width);
    const float overlapH = playerBox.size.height - (both.size.height - tileBox.size.height);

    // All sides are judged before this tile moves anything. Bottom wins over top and right over
    // left, but one tile may still push on both axes.
    const bool bottomHit = mostPointsInside(body.bottomPoints(), tileBox);
    const bool topHit = !bottomHit && mostPointsInside(body.topPoints(), tileBox);
    const bool rightHit = mostPointsInside(body.rightPoints(), tileBox);
    const bool leftHit = !rightHit && mostPointsInside(body.leftPoints(), tileBox);

    if (bottomHit || topHit) {
        float direction = -1.0f;  // a ceiling pushes down
        if (!topHit) {
            direction = 1.0f;  // a floor pushes up
            body.landed();
        }
        body.desiredPosition.y += overlapH * direction;
        body.killVelocityY();
    }
    if (rightHit || leftHit) {
        float direction = 0.0f;
        if (rightHit) {
            direction = -1.0f;  // the block is on the right: push left
            if (shouldCling(body, rightHeld)) body.clingWall(PlayerBody::kRightWall);
        } else {
            direction = 1.0f;
            if (shouldCling(body, leftHeld)) body.clingWall(PlayerBody::kLeftWall);
        }
        body.desiredPosition.x += overlapW * direction;
        body.killVelocityX();
        // Set even when nothing was caught, since touching the wall is what lets an earlier hold
        // last.
        wallContact = true;
    }
}

// Gems and the trophy, then the keys; the fourth key opens the exit.
void StageSim::touchPickups(Events& events) {
    const eng::Rect playerBox = body_.boundingBox();
    int keysHeld = 0;
    bool keyTaken = false;
    for (std::size_t i = 0; i < pickups_.size(); ++i) {
        Pickup& pickup = pickups_[i];
        if (!pickup.collected && pickup.contactBox().intersectsRect(playerBox)) {
            pickup.collected = true;
            // The mask has 64 bits, and shifting by 64 or more is undefined. A later pickup is
            // still collected but not reported here; index 3 sets the value 8.
            if (i < 64) events.pickupsTaken |= std::uint64_t{1} << i;
            if (pickup.kind == PickupKind::Trophy) trophyCollected_ = true;
            if (pickup.kind == PickupKind::Gem) ++gemsCollected_;
            keyTaken = keyTaken || pickup.kind == PickupKind::ExitKey;
        }
        // Counts keys from earlier frames too, so three held and one taken now make four.
        keysHeld += pickup.kind == PickupKind::ExitKey && pickup.collected ? 1 : 0;
    }
    if (keyTaken && hasExitKeys_ && keysHeld == kExitKeyCount && !exitOpen_) {
        exitOpen_ = true;
        events.exitOpened = true;
    }
}

// Every hazard whose box meets the player's ends the attempt; the first one
// is the one named.
void StageSim::touchHazards(Events& events) {
    const eng::Rect playerBox = body_.boundingBox();
    for (std::size_t i = 0; i < hazards_.size(); ++i) {
        const eng::Rect box = std::visit([](const auto& h) { return h.contactBox(); }, hazards_[i].hazard);
        if (box.intersectsRect(playerBox)) {
            // Further calls in this loop change nothing, because the first has left Playing: with
            // hazards 2 and 5 both touched, deathHazard stays 2.
            die(Death::Hazard, static_cast<int>(i), events);
        }
    }
}

// The engine's part of the frame, in the order its actions run: the player's
// wall releases, every hazard's clock, the pickups' bob, the death's banner.
void StageSim::clockStep(float dt, Events& events) {
    body_.advanceClock(dt);
    for (HazardState& state : hazards_) {
        // A hazard whose clock is off gets empty events, which wipes those of the frame before.
        state.events = std::visit([dt](auto& h) { return h.clockRuns() ? h.tick(dt) : MotionEvents{}; },
                                  state.hazard);
        const MotionEvents& e = state.events;
        events.hazardEvents = events.hazardEvents || e.turned || e.shotBurst || e.arrivedDown || e.arrivedUp;
    }
    for (Pickup& pickup : pickups_) {
        // The helper lives for one call only; the progress is kept in the pickup. Collected
        // pickups go on bobbing, and a restart does not rewind them.
        BobLegs legs{pickup};
        pickup.bob.advance(dt, legs);
    }
    if (restartPending_) {
        struct BannerLegs {
            bool& over;
            void begin(std::size_t) {}
            void at(std::size_t, float) {}
            void end(std::size_t leg) { over = over || leg == 2; }
        };
        bool over = false;
        BannerLegs legs{over};
        restartTimer_.advance(dt, legs);
        // Runs after advance() has returned, not from inside its callback.
        if (over) restart(events);
    }
}

// ------------------------------------------------------------------ outcome

void StageSim::die(Death how, int hazard, Events& events) {
    // Keeps a body lying below the fall limit from rewinding the banner on every frame.
    if (phase_ != Phase::Playing) return;
    phase_ = Phase::Dead;
    controlsEnabled_ = false;
    stopHazards();
    restartTimer_.restart();
    restartPending_ = true;
    events.died = how;
    events.deathHazard = hazard;
}

void StageSim::clear(Events& events) {
    // Ready is let through, so clearAt can clear a stage that was never started.
    if (phase_ == Phase::Cleared || phase_ == Phase::Dead) return;
    stopHazards();
    phase_ = Phase::Cleared;
    controlsEnabled_ = false;
    events.cleared = true;
}

void StageSim::stopHazards() {
    for (HazardState& state : hazards_) std::visit([](auto& h) { h.stop(); }, state.hazard);
}

// A finger lifted during the banner ran no handler: nothing stays held from
// the last attempt.
void StageSim::restart(Events& events) {
    restartPending_ = false;
    phase_ = Phase::Ready;
    exitOpen_ = !hasExitKeys_;
    // Resetting stops a clocked hazard first, including a stomper still finishing its bounce.
    for (HazardState& state : hazards_) std::visit([](auto& h) { h.reset(); }, state.hazard);
    for (Pickup& pickup : pickups_) pickup.collected = false;
    gemsCollected_ = 0;
    trophyCollected_ = false;
    body_.resetToStationary();
    body_.placeAt(spawn_);
    leftHeld_ = rightHeld_ = false;
    controlsEnabled_ = true;
    // Zeroed only here, so the time of the lost attempt can be read until the restart.
    elapsedTime_ = 0.0f;
    events.restarted = true;
}
