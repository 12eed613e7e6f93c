/*
 * Checks the glow puffs, the sparkles and the cape that trail behind a player figure, by driving a
 * player and then inspecting the sprites found in the scene. Puffs and sparkles are told apart
 * only by their z-order, so the two z constants must agree with the player code. Each trail call
 * makes at most one puff, and glowCount carries the place in the sparkle cycle from one call to
 * the next. The cape is tested both alone, through its own updates, and on a player, where a shown
 * body or passing frames move it.
 */
#include <cmath>

#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerTrailsTest = PlayerTest;

constexpr int kPuffZ = 1;
constexpr int kSparkleZ = 9;

// A child at this z that is not a sprite comes back as a null entry, so callers rely on the z
// holding sprites alone. The pointers own nothing and are good only while the scene keeps the
// child.
std::vector<eng::Sprite*> spritesAtZ(eng::Node& parent, int z) {
    std::vector<eng::Sprite*> sprites;
    for (const eng::RefPtr<eng::Node>& child : parent.getChildren()) {
        if (child->getLocalZOrder() == z) sprites.push_back(dynamic_cast<eng::Sprite*>(child.get()));
    }
    return sprites;
}

// Sparkles come at the counts 15, 25, 30 and 50 of every sixty puffs.
int sparklesDueAfter(int puffs) {
    // The loop looks at the count as it stands before each puff, so the sparkle for 15 comes with
    // the 16th puff: 15 puffs give 0, 16 give 1, 26 give 2 and 60 give 4.
    int due = 0;
    for (int count = 0; count < puffs; ++count) {
        const int inCycle = count % 60;
        due += (inCycle == 15 || inCycle == 25 || inCycle == 30 || inCycle == 50) ? 1 : 0;
    }
    return due;
}

TEST_F(PlayerTrailsTest, FourSparklesInEverySixtyPuffsNearThePlayer) {
    eng::RefPtr<Player> player = makePlayer(9);
    player->setPosition(100.0f, 200.0f);
    for (int puffs = 1; puffs <= 120; ++puffs) {
        player->spitGlow();
        // Comparing after every puff pins each sparkle to its exact count; the totals below would
        // also hold if the sparkles came at other moments.
        ASSERT_EQ(childrenAtZ(kSparkleZ), sparklesDueAfter(puffs)) << "after puff " << puffs;
    }
    EXPECT_EQ(childrenAtZ(kPuffZ), 120);
    EXPECT_EQ(childrenAtZ(kSparkleZ), 8);
    // 120 puffs are two whole cycles of sixty, so the count is back at 0.
    EXPECT_EQ(player->glowCount, 0);
    for (eng::Sprite* sparkle : spritesAtZ(*scene, kSparkleZ)) {
        EXPECT_EQ(sparkle->getTexture()->name(), "sparkle-star.png");
        // Sparkles scatter up to 50 either way around the player at (100, 200), with the upper
        // bound left out: x runs from 50 to just under 150.
        EXPECT_GE(sparkle->getPositionX(), 50.0f);
        EXPECT_LT(sparkle->getPositionX(), 150.0f);
        EXPECT_GE(sparkle->getPositionY(), 150.0f);
        EXPECT_LT(sparkle->getPositionY(), 250.0f);
    }
}

TEST_F(PlayerTrailsTest, ACharacterWithoutSparklesStillCountsPuffs) {
    eng::RefPtr<Player> player = makePlayer(1);
    // Forty puffs pass the counts 15, 25 and 30, at which character 9 would have sparkled.
    for (int i = 0; i < 40; ++i) player->spitGlow();
    EXPECT_EQ(childrenAtZ(kPuffZ), 40);
    EXPECT_EQ(childrenAtZ(kSparkleZ), 0);
    EXPECT_EQ(player->glowCount, 40);
}

TEST_F(PlayerTrailsTest, LowEffectsOrAHangMakeNoPuffsAndDoNotCount) {
    eng::RefPtr<Player> player = makePlayer(9);
    DataManager::getInstance().lowEfx = 1;
    ShownBody shown(*player);
    // The body runs and is stepped between the calls, so a missing puff cannot be put down to a
    // figure standing still.
    shown.act([](PlayerBody& b) { b.moveRight(); });
    for (int i = 0; i < 30; ++i) {
        player->spitGlow();
        shown.step();
    }
    EXPECT_EQ(childrenAtZ(kPuffZ) + childrenAtZ(kSparkleZ), 0);
    EXPECT_EQ(player->glowCount, 0);

    // Effects are turned back on, so that only the hang is left to stop the puffs.
    DataManager::getInstance().lowEfx = 0;
    shown.act([](PlayerBody& b) { b.clingWall(2); });
    for (int i = 0; i < 30; ++i) player->spitGlow();
    EXPECT_EQ(childrenAtZ(kPuffZ) + childrenAtZ(kSparkleZ), 0);
    EXPECT_EQ(player->glowCount, 0);
}

TEST_F(PlayerTrailsTest, PuffLookByCharacter) {
    const eng::BlendFunc multiplyAdd{eng::BlendFactor::DstColor, eng::BlendFactor::One};
    const eng::BlendFunc plainAdd{eng::BlendFactor::One, eng::BlendFactor::One};
    struct Case {
        int character;
        const char* image;
        int opacity;
        eng::BlendFunc blend;
        eng::Color3B tint;
    };
    // Characters 26 and 27 share image, opacity and blend and differ in tint alone, so a swap of
    // the two shows up only in the colour check.
    const Case cases[] = {
        {1, "trail-glow.png", 25, multiplyAdd, eng::Color3B::white()},
        {5, "rainbow-glow.png", 55, eng::BlendFunc::alphaBlend(), eng::Color3B::white()},
        {26, "trail-glow.png", 25, plainAdd, eng::Color3B(255, 155, 155)},
        {27, "trail-glow.png", 25, plainAdd, eng::Color3B(105, 165, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        eng::RefPtr<Player> player = makePlayer(c.character);
        player->setPosition(30.0f, -40.0f);
        // The call both returns the puff and puts it in the scene, which is why the parent is
        // checked without adding it here.
        eng::RefPtr<eng::Sprite> puff = player->generateGlowSprite();
        ASSERT_TRUE(puff);
        EXPECT_EQ(puff->getParent(), scene.get());
        EXPECT_EQ(puff->getLocalZOrder(), kPuffZ);
        EXPECT_EQ(puff->getTexture()->name(), c.image);
        EXPECT_EQ(puff->getOpacity(), c.opacity);
        EXPECT_EQ(puff->getBlendFunc(), c.blend);
        EXPECT_EQ(puff->getColor(), c.tint);
        EXPECT_EQ(puff->getScaleX(), 2.0f);
        EXPECT_EQ(puff->getScaleY(), 1.0f);
        EXPECT_EQ(puff->getPosition(), eng::Vec2(30.0f, -40.0f));
        // Takes this character's puff away before the next row is tried.
        scene->removeAllChildren();
    }
}

TEST_F(PlayerTrailsTest, PuffsAndSparklesRemoveThemselves) {
    eng::RefPtr<Player> player = makePlayer(9);
    // Starting at 15 makes a single call give both a puff and a sparkle.
    player->glowCount = 15;
    player->spitGlow();
    // Both must be there at the start, or the zero counts below would prove nothing. Sixty frames
    // make a second, so 45 frames are 0.75 s and the 10 after them bring it to about 0.917 s.
    ASSERT_EQ(childrenAtZ(kPuffZ), 1);
    ASSERT_EQ(childrenAtZ(kSparkleZ), 1);
    runFrames(45); // 0.75 s: the puff has shrunk away
    EXPECT_EQ(childrenAtZ(kPuffZ), 0);
    EXPECT_EQ(childrenAtZ(kSparkleZ), 1);
    runFrames(10); // past 0.915 s: the sparkle has faded
    EXPECT_EQ(childrenAtZ(kSparkleZ), 0);
}

TEST_F(PlayerTrailsTest, MenuGlowStreamsLeftIgnoresLowEffectsAndSparklesEvery25) {
    DataManager::getInstance().lowEfx = 1;
    eng::RefPtr<Player> player = makePlayer(9);
    player->setPosition(1000.0f, 500.0f);
    player->spitGlowStatic();
    const std::vector<eng::Sprite*> puffs = spritesAtZ(*scene, kPuffZ);
    ASSERT_EQ(puffs.size(), 1u);
    // The menu puff starts 80 to the left of the player at x 1000.
    EXPECT_EQ(puffs[0]->getPosition(), eng::Vec2(920.0f, 500.0f));
    runFrames(30);
    // After 30 frames, half a second, an even drift covers 800 * 0.5 / 0.85, about 470, so 400
    // leaves some room. The puff is still alive then, and the pointer taken earlier is still good.
    EXPECT_LT(puffs[0]->getPositionX(), 920.0f - 400.0f) << "drifting left by 800 over 0.85 s";

    // Counts from 1 because one puff was made above: 23 more make 24, one short of the sparkle.
    for (int i = 1; i < 24; ++i) player->spitGlowStatic();
    EXPECT_EQ(childrenAtZ(kSparkleZ), 0);
    player->spitGlowStatic(); // the 25th
    EXPECT_EQ(player->glowCount, 0);
    const std::vector<eng::Sprite*> sparkles = spritesAtZ(*scene, kSparkleZ);
    ASSERT_EQ(sparkles.size(), 1u);
    // The sparkle lands 300 to 125 left of the player and up to 50 above or below.
    EXPECT_GE(sparkles[0]->getPositionX(), 700.0f);
    EXPECT_LT(sparkles[0]->getPositionX(), 875.0f);
    EXPECT_GE(sparkles[0]->getPositionY(), 450.0f);
    EXPECT_LT(sparkles[0]->getPositionY(), 550.0f);

    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.clingWall(1); });
    player->spitGlowStatic();
    // The count was 0 before this call, so a call that counted would leave 1.
    EXPECT_EQ(player->glowCount, 0) << "a hanging figure neither puffs nor counts";
}

TEST_F(PlayerTrailsTest, CapeHangsDownTheBackAtRest) {
    const eng::Color3B red(200, 30, 40);
    eng::RefPtr<Player> player = makePlayer(3, true, red);
    for (int i = 0; i < PlayerCape::kSegmentCount; ++i) {
        SCOPED_TRACE(i);
        eng::Sprite& strip = *player->cape.segment(i);
        EXPECT_EQ(strip.getParent(), player->figureRoot.get());
        EXPECT_EQ(strip.getLocalZOrder(), -100);
        // Strips are stacked 2 apart from 13 downward: strip 0 sits at 13, strip 1 at 11 and strip
        // 39 at -65.
        EXPECT_EQ(strip.getPosition(), eng::Vec2(0.0f, 13.0f - 2.0f * static_cast<float>(i)));
        EXPECT_EQ(strip.getScaleX(), i == 0 ? 30.0f : i == 1 ? 35.0f : 40.0f);
        EXPECT_EQ(strip.getScaleY(), 2.0f);
        EXPECT_EQ(strip.getColor(), red);
    }
}

// After many updates every strip sits one fixed offset from the one above.
TEST_F(PlayerTrailsTest, CapeTrailsAgainstTheMotion) {
    struct Case {
        const char* name;
        // The rows set the first flag for a jump and the second for a cling, and leave the other
        // two off.
        PlayerCape::Motion motion;
        eng::Vec2 perStrip;
    };
    const Case cases[] = {
        {"on the ground it hangs down", {eng::Vec2(0, -245), false, false, false, false}, eng::Vec2(0, -2)},
        {"rising in a jump it trails below", {eng::Vec2(0, 2025), true, false, false, false}, eng::Vec2(0, -2)},
        {"falling in a jump it trails above", {eng::Vec2(0, -900), true, false, false, false}, eng::Vec2(0, 2)},
        {"sliding right it trails left", {eng::Vec2(100, 0), false, false, false, false}, eng::Vec2(-2, 0)},
        {"clinging narrows the reach to a quarter", {eng::Vec2(100, 0), false, true, false, false},
         eng::Vec2(-0.5f, 0)},
        {"standing still it keeps its shape", {eng::Vec2(0, 0), false, false, false, false}, eng::Vec2(0, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<eng::Node> root = eng::Node::create();
        PlayerCape cape;
        cape.build(*root, 0.0f, eng::Color3B::white());
        // 400 updates are 20 whole waves of 20, which brings the phase back to 0, and they give
        // the shape time to settle from the top strip down to the last.
        for (int i = 0; i < 400; ++i) cape.stream(c.motion);
        EXPECT_EQ(cape.phase(), 0) << "the wave phase wraps every 20 updates";
        EXPECT_EQ(cape.segment(0)->getPosition(), eng::Vec2()) << "the top strip never moves";
        for (int i = 1; i < PlayerCape::kSegmentCount; ++i) {
            // Neighbours are compared, not absolute places, so a failure names the strip where the
            // chain goes wrong.
            const eng::Vec2 step = cape.segment(i)->getPosition() - cape.segment(i - 1)->getPosition();
            ASSERT_NEAR(step.x, c.perStrip.x, 1e-3f) << "strip " << i;
            ASSERT_NEAR(step.y, c.perStrip.y, 1e-3f) << "strip " << i;
        }
    }
}

TEST_F(PlayerTrailsTest, MenuCapeStreamsLeftAndSlightlyDownBehindTheRunningFigure) {
    eng::RefPtr<Player> player = makePlayer(3, true);
    player->setPosition(600.0f, 400.0f);
    player->animateRun(true);
    player->showcaseRun = true;
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.moveRight(); });
    runFrames(120);
    // Strip positions are relative to the figure's root, so they are turned into world space
    // before left and down can be judged.
    const eng::Vec2 top = player->figureRoot->convertToWorldSpace(player->cape.segment(0)->getPosition());
    const eng::Vec2 tail = player->figureRoot->convertToWorldSpace(player->cape.segment(39)->getPosition());
    const eng::Vec2 trail = tail - top;
    EXPECT_LT(trail.x, -50.0f) << "streams to the left of the figure facing right";
    EXPECT_LT(trail.y, 0.0f) << "and downward";
    EXPECT_LT(std::abs(trail.y), std::abs(trail.x)) << "only slightly";
}

TEST_F(PlayerTrailsTest, InPlayTheStepDrivesTheCapeEvenOnAWall) {
    eng::RefPtr<Player> player = makePlayer(3, true);
    ShownBody shown(*player);
    shown.act([](PlayerBody& b) { b.moveLeft(); }); // pressing into the wall: one step of run before the wall stops it
    shown.act([](PlayerBody& b) { b.clingWall(1); });
    // Taken after the cling, so only the step that follows can account for a change.
    const eng::Vec2 before = player->cape.segment(39)->getPosition();
    shown.step();
    EXPECT_NE(player->cape.segment(39)->getPosition(), before);
    EXPECT_EQ(childrenAtZ(kPuffZ), 0);
}

} // namespace
} // namespace playertest
