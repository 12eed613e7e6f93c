/*
 * Checks the drawn player: how its parts are joined, which glow and tint they carry, which angles
 * and positions each pose ends in, and which jump and footstep sounds go with it. Most tests
 * change a PlayerBody through ShownBody::act, step frames, and then read the sprites of the Player
 * that shows it. The pose tests share the table kPoses and expectPoseReached, once with a new
 * figure for each row and once with a single figure going through the table twice. The sound tests
 * count everything recorded so far, so the order of their acts matters.
 */
#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerFigureTest = PlayerTest;

// Fixture parts: body 24 x 26, upper arm 9 wide, upper leg 11 wide.
constexpr float kHalfW = 12.0f;
constexpr float kHalfH = 13.0f;
// Taken off the body's half width so that a leg's outer edge lines up with the body's side: -12 +
// 5.5 = -6.5 for the left hip.
constexpr float kLegHalfW = 5.5f;
constexpr float kNarrowHalfW = 9.6f; // 12 x 0.8

void expectNear(eng::Vec2 actual, eng::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(PlayerFigureTest, PartsHangAtTheirJoints) {
    eng::RefPtr<Player> player = makePlayer(3);
    Player& p = *player;
    EXPECT_EQ(p.figureRoot->getParent(), &p);
    EXPECT_EQ(p.figureRoot->getLocalZOrder(), 2);
    EXPECT_EQ(p.figureRoot->getScaleY(), 1.2f);

    struct Joint {
        const char* name;
        eng::Sprite* part;
        eng::Node* parent;
        int z;
        eng::Vec2 anchor;
        eng::Vec2 rest;
    };
    const eng::Vec2 armAnchor(0.5f, 1.0f), elbowAnchor(0.5f, 0.816f), legAnchor(0.5f, 0.827f);
    // Rest positions are in the parent's space. Parts on the figure root are measured from the
    // torso's centre, so the left shoulder is at (-12, 13) and the left hip at (-6.5, -13). A
    // lower limb is measured from the corner of the upper one: x 4.5 is the middle of the 9 wide
    // arm, 5.5 the middle of the 11 wide leg.
    const Joint joints[] = {
        {"torso", p.torso.get(), p.figureRoot.get(), 0, eng::Vec2(0.5f, 0.5f), eng::Vec2(0, 0)},
        {"head", p.head.get(), p.figureRoot.get(), 0, eng::Vec2(0.5f, 0.0f), eng::Vec2(0, kHalfH)},
        {"upperArmL", p.upperArmL.get(), p.figureRoot.get(), -1, armAnchor, eng::Vec2(-kHalfW, kHalfH)},
        {"lowerArmL", p.lowerArmL.get(), p.upperArmL.get(), -1, elbowAnchor, eng::Vec2(4.5f, 3.5f)},
        {"upperArmR", p.upperArmR.get(), p.figureRoot.get(), 0, armAnchor, eng::Vec2(kHalfW, kHalfH)},
        {"lowerArmR", p.lowerArmR.get(), p.upperArmR.get(), -1, elbowAnchor, eng::Vec2(4.5f, 3.5f)},
        {"upperLegL", p.upperLegL.get(), p.figureRoot.get(), -1, legAnchor, eng::Vec2(-kHalfW + kLegHalfW, -kHalfH)},
        {"lowerLegL", p.lowerLegL.get(), p.upperLegL.get(), -1, legAnchor, eng::Vec2(kLegHalfW, 4.5f)},
        {"upperLegR", p.upperLegR.get(), p.figureRoot.get(), -1, legAnchor, eng::Vec2(kHalfW - kLegHalfW, -kHalfH)},
        {"lowerLegR", p.lowerLegR.get(), p.upperLegR.get(), -1, legAnchor, eng::Vec2(kLegHalfW, 4.5f)},
    };
    runFrames(20); // the idle pose of set-up settles on the rest positions
    for (const Joint& j : joints) {
        SCOPED_TRACE(j.name);
        EXPECT_EQ(j.part->getParent(), j.parent);
        EXPECT_EQ(j.part->getLocalZOrder(), j.z);
        EXPECT_EQ(j.part->getAnchorPoint(), j.anchor);
        expectNear(j.part->getPosition(), j.rest, "rest position");
    }

    // Ties in z draw in the order added: head over torso, right arm over both.
    std::vector<eng::Node*> front;
    for (const eng::RefPtr<eng::Node>& child : p.figureRoot->getChildren()) {
        if (child->getLocalZOrder() == 0) front.push_back(child.get());
    }
    // The whole list is compared, so a further child at z 0 fails this as well as a changed order.
    EXPECT_EQ(front, (std::vector<eng::Node*>{p.torso.get(), p.head.get(), p.upperArmR.get()}));
}

// The glow sprites hung on a part, told apart by their image.
std::vector<eng::Sprite*> glowsOn(eng::Node& part) {
    std::vector<eng::Sprite*> glows;
    for (const eng::RefPtr<eng::Node>& child : part.getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        // A lower limb is also a child sprite of its upper limb, so the type alone does not single
        // out a glow; the image name does.
        if (sprite && sprite->getTexture() && sprite->getTexture()->name().find("-glow.png") != std::string::npos) {
            glows.push_back(sprite);
        }
    }
    return glows;
}

TEST_F(PlayerFigureTest, GlowOutlineOnlyForItsFourCharacters) {
    struct Case {
        int character;
        bool outlined;
        eng::Color3B headTint;
        eng::Color3B otherTint;
        float scale;
    };
    const eng::Color3B white = eng::Color3B::white();
    // Of these characters only 26 tints the head's glow differently from the rest; 3 stands for
    // the figures without an outline.
    const Case cases[] = {
        {0, true, white, white, 1.0f},
        {5, true, white, white, 1.5f},
        {26, true, eng::Color3B(255, 105, 105), eng::Color3B(255, 155, 155), 1.5f},
        {27, true, eng::Color3B(105, 165, 255), eng::Color3B(105, 165, 255), 1.5f},
        {3, false, white, white, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        eng::RefPtr<Player> player = makePlayer(c.character);
        Player& p = *player;
        for (eng::Sprite* part : {p.head.get(), p.torso.get(), p.upperArmL.get(), p.lowerArmL.get(),
                                  p.upperArmR.get(), p.lowerArmR.get(), p.upperLegL.get(), p.lowerLegL.get(),
                                  p.upperLegR.get(), p.lowerLegR.get()}) {
            const std::vector<eng::Sprite*> glows = glowsOn(*part);
            // One glow or none on each part. The assert ends the test here, before glows[0] could
            // be read from an empty list.
            ASSERT_EQ(glows.size(), c.outlined ? 1u : 0u);
            if (!c.outlined) continue;
            const eng::Sprite& glow = *glows[0];
            EXPECT_EQ(glow.getLocalZOrder(), -1);
            EXPECT_EQ(glow.getScale(), c.scale);
            EXPECT_EQ(glow.getColor(), part == p.head.get() ? c.headTint : c.otherTint);
            EXPECT_EQ(glow.getPosition(),
                      eng::Vec2(part->getContentSize().width / 2, part->getContentSize().height / 2));
        }
        // glowsOn looks only for the shared part of the name, so the head's image is checked in
        // full here.
        if (c.outlined) {
            EXPECT_EQ(glowsOn(*p.head)[0]->getTexture()->name(), "player-head-glow.png");
        }
        player->removeFromParent();
    }
}

// Each pose, from the state that leads to it, after one frame of its duration.
struct PoseCase {
    const char* name;
    void (*arrange)(ShownBody&); // brings the figure to a settled earlier pose
    // Brings up the pose under test from the state that arrange left.
    void (*start)(ShownBody&);
    // Seconds, stepped as one single frame after start.
    float duration;
    float figureRotation;
    eng::Vec2 figurePosition;
    // 1 at rest and 0.8 in the other poses; the torso's height stays 1 in all of them.
    float torsoScaleX;
    // Chooses which limb positions are expected: arms and legs drawn in, or the rest positions.
    bool limbsRaised;
    std::array<float, 8> angles; // upperArmL, lowerArmL, upperArmR, lowerArmR, upperLegL, lowerLegL, upperLegR, lowerLegR
};

// For the poses that start from a new or reset figure.
void nothing(ShownBody&) {}
void runRight(ShownBody& s) { s.act([](PlayerBody& b) { b.moveRight(); }); }
void runLeft(ShownBody& s) { s.act([](PlayerBody& b) { b.moveLeft(); }); }
void jumpOnce(ShownBody& s) { s.act([](PlayerBody& b) { b.jump(); }); }
// Leaves the figure in the air with one jump made, so a jumpOnce after it is the double jump.
void runLeftAndJump(ShownBody& s) {
    runLeft(s);
    jumpOnce(s);
}

// The figure's height depends on the pose before. A run lowers it from 20 to 5, and a jump after a
// settled run stays at 5. But runLeftAndJump makes both acts with no frame between them, so the
// run has no time to lower the figure and the two rows that use it expect 20.
const PoseCase kPoses[] = {
    {"idle after a run", runRight, [](ShownBody& s) { s.act([](PlayerBody& b) { b.stopHMovement(); }); }, 0.215f, 0.0f, eng::Vec2(0, 20), 1.0f,
     false, {0, 0, 0, 0, 0, 0, 0, 0}},
    // The swings have reached their first angle, the shin the end of its forward step.
    {"run facing right", nothing, runRight, 0.215f, 15.0f, eng::Vec2(0, 5), 0.8f, true,
     {80, 80, -80, 80, -60, -10, 90, -90}},
    {"run facing left leans the other way", nothing, runLeft, 0.215f, -15.0f, eng::Vec2(0, 5), 0.8f, true,
     {80, 80, -80, 80, -60, -10, 90, -90}},
    {"jump keeps the figure's height", runRight, jumpOnce, 0.215f, 0.0f, eng::Vec2(0, 5), 0.8f, true,
     {120, 25, -120, -25, 90, -120, -15, 0}},
    {"double jump tilts quickly", runLeftAndJump, jumpOnce, 0.075f, -20.0f, eng::Vec2(0, 20), 0.8f, true,
     {90, 35, -90, -35, 90, -120, 75, -125}},
    {"wall hang leans against the tilt", runLeftAndJump, [](ShownBody& s) { s.act([](PlayerBody& b) { b.clingWall(1); }); }, 0.215f, 20.0f,
     eng::Vec2(0, 20), 0.8f, true, {90, 30, -30, 10, 90, -120, 15, 0}},
};

// Brings the figure through the case's earlier pose into its pose and checks
// the table after one frame of the pose's duration.
void expectPoseReached(ShownBody& shown, const PoseCase& c) {
    const Player& p = shown.figure;
    // The earlier pose gets one frame of 0.215 s to finish before the next one starts, so the new
    // pose sets out from settled values and not from halfway through a movement.
    c.arrange(shown);
    shown.frames(1, 0.215f);
    c.start(shown);
    // Looked at before the next frame, while the actions are still running. Without it a figure
    // that already stood in the right pose would pass.
    EXPECT_GT(p.upperArmL->getNumberOfRunningActions(), 0) << "the pose starts its actions";
    shown.frames(1, c.duration);

    EXPECT_NEAR(p.figureRoot->getRotation(), c.figureRotation, 1e-3f);
    expectNear(p.figureRoot->getPosition(), c.figurePosition, "figure position");
    EXPECT_NEAR(p.torso->getScaleX(), c.torsoScaleX, 1e-4f);
    EXPECT_NEAR(p.torso->getScaleY(), 1.0f, 1e-4f);
    // In the same order as PoseCase::angles, since the two are matched by index.
    const std::array<eng::Sprite*, 8> limbs{p.upperArmL.get(), p.lowerArmL.get(), p.upperArmR.get(),
                                            p.lowerArmR.get(), p.upperLegL.get(), p.lowerLegL.get(),
                                            p.upperLegR.get(), p.lowerLegR.get()};
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        EXPECT_NEAR(limbs[i]->getRotation(), c.angles[i], 1e-3f) << "limb " << i;
    }
    // Raised arms move 5 inward and 3 down, the left one from (-12, 13) to (-7, 10). The legs
    // follow the narrowed torso: its half width is 12 x 0.8 = 9.6, so the left hip moves from -6.5
    // to -9.6 + 5.5 = -4.1.
    if (c.limbsRaised) {
        expectNear(p.upperArmL->getPosition(), eng::Vec2(-kHalfW + 5, kHalfH - 3), "raised arm L");
        expectNear(p.upperArmR->getPosition(), eng::Vec2(kHalfW - 5, kHalfH - 3), "raised arm R");
        expectNear(p.upperLegL->getPosition(), eng::Vec2(-kNarrowHalfW + kLegHalfW, -kHalfH), "narrow leg L");
        expectNear(p.upperLegR->getPosition(), eng::Vec2(kNarrowHalfW - kLegHalfW, -kHalfH), "narrow leg R");
    } else {
        // The idle row comes out of a run, so the limbs must have moved back from the raised
        // positions. One arm and one leg are enough here; PartsHangAtTheirJoints checks every part
        // at rest.
        expectNear(p.upperArmL->getPosition(), eng::Vec2(-kHalfW, kHalfH), "rest arm L");
        expectNear(p.upperLegR->getPosition(), eng::Vec2(kHalfW - kLegHalfW, -kHalfH), "rest leg R");
    }
}

TEST_F(PlayerFigureTest, EachPoseReachesItsTableInItsDuration) {
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(c.name);
        // A new figure for each row, so that no pose builds on what the row before left behind.
        eng::RefPtr<Player> player = makePlayer(3);
        ShownBody shown(*player);
        expectPoseReached(shown, c);
        player->removeFromParent();
    }
}

// Poses are built once and re-run: shown again, each reaches its table again.
TEST_F(PlayerFigureTest, EachPoseShownAgainReachesItsTableAgain) {
    eng::RefPtr<Player> player = makePlayer(3);
    ShownBody shown(*player);
    for (const char* round : {"first showing", "shown again"}) {
        for (const PoseCase& c : kPoses) {
            SCOPED_TRACE(std::string(round) + ": " + c.name);
            // Without the reset a row would inherit the state of the one before: after a jump row
            // the figure is still in the air, and the jump inside runLeftAndJump would already be
            // the double jump.
            shown.act([](PlayerBody& b) { b.resetToStationary(); });
            shown.frames(1, 0.215f); // settles on the rest pose, as a new figure starts
            expectPoseReached(shown, c);
        }
    }
}

TEST_F(PlayerFigureTest, JumpSoundOncePerAirborneSpellAndAgainAfterAWallJump) {
    eng::RefPtr<Player> player = makePlayer();
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.jump(); });
    EXPECT_EQ(sounds.jumps(), 1);
    EXPECT_EQ(eng::LogSink::count("animateJump"), 1);

    shown.act([](PlayerBody& b) { b.moveLeft(); });
    EXPECT_EQ(sounds.jumps(), 1) << "a move in mid-air keeps the jump pose";
    shown.frames(1, 0.215f);
    // The jump pose holds this arm at 120, the run pose at 80, so the angle tells which of the two
    // is showing.
    EXPECT_NEAR(player->upperArmL->getRotation(), 120.0f, 1e-3f) << "still the jump pose";

    shown.act([](PlayerBody& b) { b.jump(); });
    EXPECT_EQ(sounds.jumps(), 2) << "the air jump plays it again";
    shown.frames(10);
    EXPECT_EQ(sounds.jumps(), 2) << "its follow-up jump pose was already shown";
    shown.act([](PlayerBody& b) { b.moveRight(); });
    shown.frames(10);
    // This leg tells three poses apart: 75 in the double jump, -15 in the jump and 90 in the run.
    EXPECT_NEAR(player->upperLegR->getRotation(), 75.0f, 1e-3f) << "the double-jump pose stays";

    // Hanging on the wall ends the airborne spell, so the jump that follows sounds and is logged
    // as a first jump.
    shown.act([](PlayerBody& b) { b.clingWall(2); });
    shown.act([](PlayerBody& b) { b.jump(); });
    EXPECT_EQ(sounds.jumps(), 3) << "a wall jump is a new spell";

    shown.act([](PlayerBody& b) { b.landed(); });
    shown.act([](PlayerBody& b) { b.jump(); });
    EXPECT_EQ(sounds.jumps(), 4);
    // Four sounds but three log lines: the jumps from the ground, from the wall and after the
    // landing are logged, while the air jump adds only its sound.
    EXPECT_EQ(eng::LogSink::count("animateJump"), 3) << "logged by the jump pose, not the air jump";
}

TEST_F(PlayerFigureTest, RunningFootstepsAlternateAndTheShowcaseIsSilent) {
    eng::RefPtr<Player> player = makePlayer();
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.moveRight(); });
    shown.frames(30, 1.0f / 60.0f);
    // Half a second of running gives three footsteps, pitched 1.2, 1.7 and 1.2 in turn. The count
    // is asserted because the entries are read by index below.
    ASSERT_EQ(sounds.effects.size(), 3u);
    EXPECT_NEAR(sounds.effects[0].pitch, 1.2f, 1e-4f);
    EXPECT_NEAR(sounds.effects[1].pitch, 1.7f, 1e-4f);
    EXPECT_NEAR(sounds.effects[2].pitch, 1.2f, 1e-4f);

    eng::RefPtr<Player> showcase = makePlayer();
    // Both figures write to the same record, which still holds the first one's three footsteps.
    sounds.effects.clear();
    showcase->animateRun(true);
    showcase->showcaseRun = true;
    ShownBody showcaseBody(*showcase);
    showcaseBody.act([](PlayerBody& b) { b.moveRight(); });
    // The first figure has to stop too, or its own footsteps would fill the record and hide
    // whether the showcase is silent.
    shown.act([](PlayerBody& b) { b.stopHMovement(); });
    shown.frames(60);
    EXPECT_TRUE(sounds.effects.empty());
}

TEST_F(PlayerFigureTest, ShowcaseRunDrivesTheCapeByTimer) {
    eng::RefPtr<Player> caped = makePlayer(3, true);
    caped->animateRun(true);
    // With a cape, animateRun(true) gives the body a velocity and schedules spitCape, although no
    // move was made on the body. The plain figure below gets neither, and its velocity stays zero.
    EXPECT_EQ(caped->body().velocity, eng::Vec2(500.0f, -250.0f));
    EXPECT_TRUE(caped->isScheduled("spitCape"));

    eng::RefPtr<Player> plain = makePlayer(3, false);
    plain->animateRun(true);
    EXPECT_EQ(plain->body().velocity, eng::Vec2());
    EXPECT_FALSE(plain->isScheduled("spitCape"));
}

TEST_F(PlayerFigureTest, DisabledColourDarkensPartsAndCapeOnly) {
    const eng::Color3B capeColor(10, 120, 230);
    // Character 26 has a glow tint of its own and the cape a colour that is not white, so a glow
    // that was darkened, or a cape reset to white, would be noticed.
    eng::RefPtr<Player> player = makePlayer(26, true, capeColor);
    Player& p = *player;
    const std::array<eng::Sprite*, 10> parts{p.head.get(),      p.torso.get(),     p.upperArmL.get(),
                                             p.lowerArmL.get(), p.upperArmR.get(), p.lowerArmR.get(),
                                             p.upperLegL.get(), p.lowerLegL.get(), p.upperLegR.get(),
                                             p.lowerLegR.get()};
    // Disabled first and then enabled on the same figure, so the second round shows that the
    // colours come back.
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled);
        p.setToDisabledColor(disabled);
        const eng::Color3B partTint = disabled ? eng::Color3B(25, 25, 25) : eng::Color3B::white();
        for (eng::Sprite* part : parts) {
            // The displayed colour is read because lower limbs hang on upper ones. If a parent's
            // tint were multiplied onto the child's own, a lower limb would show about 25 x 25 /
            // 255 = 2 instead of 25.
            EXPECT_EQ(part->getDisplayedColor(), partTint) << "the same tint on every part, nested or not";
        }
        for (int i = 0; i < PlayerCape::kSegmentCount; ++i) {
            EXPECT_EQ(p.cape.segment(i)->getColor(), disabled ? partTint : capeColor);
        }
        // The same in both rounds: neither the head's glow nor the hit box sprite takes part in
        // the darkening.
        EXPECT_EQ(glowsOn(*p.head)[0]->getDisplayedColor(), eng::Color3B(255, 105, 105));
        EXPECT_EQ(p.hitBoxSprite->getColor(), eng::Color3B::white());
    }
}

} // namespace
} // namespace playertest
