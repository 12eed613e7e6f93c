#pragma once

#include <array>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// The player's body as a plain value: where it is, where the step proposes
// it goes, its speed, its motion flags and its pending wall releases. No
// node, action or singleton: it copies, and two copies stepped alike stay
// alike. The figure (Player) only shows it.
//
// The step (advance) never moves the body: it proposes `desiredPosition`,
// which the stage corrects against the tiles and commits. Times count as the
// engine's actions do (advanceClock, once a frame, with the frame's time):
// a wall release asked for in a frame is first counted in that frame.
//
// What a call brought about is added to `events`, for the figure's poses and
// trails; the caller clears them.
struct PlayerBody {
    using ContactPoints = std::array<eng::Vec2, 5>;

    // The codes clingWall and wallJump take.
    enum WallCode : int {
        kLetGoNow = -1,
        kLetGoSoon = 0,
        kLeftWall = 1,
        kRightWall = 2,
    };

    struct Events {
        // The motion flags changed in a way the pose follows.
        bool pose = false;
        bool jumped = false;
        bool doubleJumped = false;
        bool wallJumped = false;
        bool clung = false;
        bool landed = false;
        // The step made a glow puff (a drive, a held jump or a fast fall).
        bool glow = false;
    };

    // The hit box in the figure's own space, for each facing (trimmed to the
    // middle half of the picture's width), and the figure's anchor in points.
    struct Shape {
        eng::Rect facingLeftBox;
        eng::Rect facingRightBox;
        eng::Vec2 anchorInPoints;
    };

    // The motion step of `dt`; with `live` false nothing at all changes.
    void advance(float dt, bool live);
    // The engine's clock for one frame: pending wall releases count down.
    void advanceClock(float dt);

    void jump();
    void unjump();
    // kLeftWall: wall on the left, leap right; kRightWall: wall on the
    // right, leap left; any other side only lets go.
    void wallJump(int side);
    // kLeftWall / kRightWall: hang on a wall on the left / right;
    // kLetGoSoon: let go after the release delay (a pending release also cuts
    // short a cling started meanwhile); kLetGoNow: let go at once. Any other
    // code changes nothing.
    void clingWall(int mode);
    void moveLeft();
    void moveRight();
    void stopHMovement();
    void landed();
    void killVelocityX() { velocity.x = 0.0f; }
    void killVelocityY() { velocity.y = 0.0f; }
    bool isFallingFast() const;
    bool isClingingWall() const { return clingingLeftWall || clingingRightWall; }
    void resetToStationary();
    // Puts the body at `at`, proposed and committed.
    void placeAt(eng::Vec2 at);

    // Bounds, in the stage's space, placed at `desiredPosition`.
    eng::Rect boundingBox() const;
    ContactPoints bottomPoints() const;
    ContactPoints topPoints() const;
    ContactPoints leftPoints() const;
    ContactPoints rightPoints() const;

    Shape shape;
    bool facingLeft = true;
    eng::Vec2 position;
    eng::Vec2 desiredPosition;
    eng::Vec2 velocity;
    bool movingLeft = false;
    bool movingRight = false;
    bool jumpHeld = false;
    bool jumping = false;
    bool doubleJumped = false;
    bool clingingLeftWall = false;
    bool clingingRightWall = false;
    Events events;

private:
    // A wall release waiting out its delay. Kept and reused: a new one is
    // added only while every kept one is still waiting.
    struct Release {
        float elapsed = 0.0f;
        bool waiting = false;
    };

    void hangOn(WallCode wall);
    void releaseWallSoon();
    void releaseWallNow();
    void applyGravity(float dt);
    void applyWallSlide(float dt);
    bool applyHorizontalDrive(float dt);
    bool applyJumpHold(float dt, bool puffMade);
    void clampVelocity();
    eng::Vec2 integrate(float dt);

    std::vector<Release> releases_;
};
