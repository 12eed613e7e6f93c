#pragma once

#include <array>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"
#include "player/PlayerBody.h"
#include "player/PlayerCape.h"
#include "player/PuppetPose.h"

// The figure that shows the player's body: a jointed puppet posed by
// actions, its trail effects and the anchors the camera and the backdrop
// follow. The motion itself is PlayerBody's (the stage's StageSim steps it);
// the figure takes the body as it is after each change and poses, sounds
// and trails as the body's events say. The same class is the running figure
// shown in the menus.
//
// The three anchors trail the figure for the camera and the backdrop; the
// figure makes them but does not parent them (the stage adds them to its
// world layer).
//
// Implementation by concern: Player.cpp (set-up, showing the body),
// PlayerFigure.cpp (puppet and look), PlayerPoses.cpp (poses),
// PlayerTrails.cpp (glow puffs, sparkles, cape).
class Player : public eng::Node {
public:
    // The horizontal scales of the figure and of the hit box facing left;
    // facing right takes their negatives.
    static constexpr float kFacingLeftFigureScale = 1.2f;
    static constexpr float kFacingLeftBoxScale = 1.0f;

    // Set-up for roster index `characterNumber`; false only if the base node fails.
    using eng::Node::init; // the overloads below add to it, not hide it
    virtual bool init(int characterNumber, bool hasCape, eng::Color3B capeColor);

    // Shows `body`: takes its position, facing and flags and poses as
    // `events` say. After a motion step of `dt` (`stepped`) the puffs and the
    // anchors follow from where the step began, and the cape streams against
    // the speed the step gave.
    void showBody(const PlayerBody& body, const PlayerBody::Events& events, bool stepped, float dt);
    // The body as last shown.
    const PlayerBody& body() const { return body_; }
    // Puts the figure at `at` with its anchors settled there.
    void placeAt(eng::Vec2 at);

    // Poses (PlayerPoses.cpp).
    void recouncileAnimation();
    void animateIdle();
    void animateRun(bool showcase);
    void animateJump();
    void animateDoubleJump();
    void animateWallHang();
    void stopAllParts();
    // The poses, each shown by re-running the actions built for it. Lean and
    // tilt follow the facing, so those poses come in pairs.
    enum class PoseKind {
        Idle,
        RunLeft,
        RunRight,
        Jump,
        DoubleJumpLeft,
        DoubleJumpRight,
        WallHangLeft,
        WallHangRight,
    };
    static constexpr std::size_t kPoseKinds = static_cast<std::size_t>(PoseKind::WallHangRight) + 1;
    // The pose shown last; and a pose shown with no sound at all (a copy of
    // the figure that follows a recorded run).
    PoseKind shownPose() const { return shownPose_; }
    void showPoseQuietly(PoseKind kind) {
        silentSteps = true;
        showPose(kind);
    }

    // Look (PlayerFigure.cpp): the darkened figure of a locked character.
    void setToDisabledColor(bool disabled);

    // Trails (PlayerTrails.cpp). Effect sprites go to the player's parent and
    // remove themselves; with no parent yet there is nowhere to put them, and
    // the generators give null.
    void spitGlow();
    void spitGlowStatic();
    eng::RefPtr<eng::Sprite> generateGlowSprite();
    eng::RefPtr<eng::Sprite> generateSparkle();
    void spitSparkle();
    void initCape();
    void spitCape(float dt);

    // Anchors.
    eng::RefPtr<eng::Node> cameraAnchor;
    eng::RefPtr<eng::Node> farBackdropAnchor;
    eng::RefPtr<eng::Node> nearBackdropAnchor;

    // Figure.
    int characterNumber = 0;
    bool hasCape = false;
    eng::Color3B capeColor;
    eng::RefPtr<eng::Sprite> hitBoxSprite;
    eng::RefPtr<eng::Node> figureRoot;
    eng::RefPtr<eng::Sprite> head;
    eng::RefPtr<eng::Sprite> torso;
    eng::RefPtr<eng::Sprite> upperArmL;
    eng::RefPtr<eng::Sprite> lowerArmL;
    eng::RefPtr<eng::Sprite> upperArmR;
    eng::RefPtr<eng::Sprite> lowerArmR;
    eng::RefPtr<eng::Sprite> upperLegL;
    eng::RefPtr<eng::Sprite> lowerLegL;
    eng::RefPtr<eng::Sprite> upperLegR;
    eng::RefPtr<eng::Sprite> lowerLegR;
    bool showcaseRun = false;
    bool jumpPoseShown = false;

    // Trails.
    int glowCount = 0;
    PlayerCape cape;

private:
    // Set-up (Player.cpp, PlayerFigure.cpp).
    void makeHitBox();
    void buildPuppet(int number);
    void makeParts(int number);
    void hangParts();
    void addGlowOutline();
    void makeAnchors();

    // Anchors trail the shown position (Player.cpp).
    void trailAnchors(float dt);

    // Puppet geometry (PlayerFigure.cpp).
    eng::Size bodySize() const;
    float upperArmWidth() const;
    float upperLegWidth() const;
    float headRestY() const;
    std::array<eng::Vec2, 4> restLimbPositions() const;
    std::array<eng::Vec2, 4> raisedLimbPositions() const;
    std::array<eng::Sprite*, 4> upperLimbs() const;
    std::array<eng::Sprite*, 10> parts() const;

    // Pose helpers (PlayerPoses.cpp).
    void showPose(PoseKind kind);
    void buildPose(PoseKind kind, PuppetPose& pose);
    void buildIdlePose(PuppetPose& pose);
    void buildRunPose(PuppetPose& pose, float lean);
    void buildAirPose(PuppetPose& pose, float lean, const std::array<float, 8>& angles, float duration);
    void placeUpperLimbs(PuppetPose& pose, const std::array<eng::Vec2, 4>& positions, float duration);
    void rotateLimbs(PuppetPose& pose, const std::array<float, 8>& angles, float duration);
    void leanFigure(PuppetPose& pose, float degrees, float duration);
    void squeezeTorso(PuppetPose& pose, float scaleX, float duration);
    eng::RefPtr<eng::Action> stepCycle();
    void startShowcaseCape();

    // A wait, then `call`, run on the figure (Player.cpp).
    void runAfterDelay(std::vector<eng::RefPtr<eng::Action>>& kept, float delay, void (Player::*call)());
    bool isClingingWall() const { return body_.isClingingWall(); }

    // Trail helpers (PlayerTrails.cpp).
    void spitSparkleIfDue();
    void countStaticGlow();

    // Built once and re-run, so pose changes in play allocate nothing.
    std::array<PuppetPose, kPoseKinds> poses;
    PoseKind shownPose_ = PoseKind::Idle;
    // The running pose's footsteps are silent (the menus' showcase run).
    bool silentSteps = false;
    std::vector<eng::RefPtr<eng::Action>> tuckFollowUps;
    PlayerBody body_;
};
