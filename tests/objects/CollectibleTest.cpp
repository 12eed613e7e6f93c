// Gems, the trophy and exit keys: idle look, pick-up flight and reset.
#include <gtest/gtest.h>

#include "objects/ExitKey.h"
#include "objects/Gem.h"
#include "tests/objects/ObjectsTestSupport.h"
#include "tests/sound/RecordingSoundOutput.h"

namespace {

using objectstest::ObjectsTest;

const eng::Vec2 kHudPoint(150.0f, 1280.0f - 100.0f);

class CollectibleTest : public ObjectsTest {
protected:
    template <typename T>
    eng::RefPtr<T> placed(eng::RefPtr<T> item, eng::Vec2 at) {
        layer->addChild(item, 2);
        item->setPosition(at);
        return item;
    }
    // Flyers and their trail puffs share the scene's z-order 9999.
    int flyersAndTrail() { return childrenAtZ(*scene, Collectible::kFlyerZ); }

    // The whole cycle of one collectible: pick-up, flight, landing, reset.
    void checkPickUpCycle(Collectible& item, eng::Sprite& picture, eng::Sprite& glow) {
        const eng::Vec2 inScene = item.getPosition() + layer->getPosition();
        item.collected = true;  // the stage's part
        item.animateGet();
        EXPECT_EQ(sound.output.effects.size(), 1u);
        EXPECT_FALSE(picture.isVisible());
        EXPECT_FALSE(glow.isVisible());
        ASSERT_TRUE(item.flyer);
        const eng::RefPtr<eng::Sprite> flyer = item.flyer;
        EXPECT_EQ(flyer->getParent(), scene.get());
        EXPECT_EQ(flyer->getPosition(), inScene);
        EXPECT_EQ(childrenAtZ(item, Collectible::kBurstZ), 13);  // a ring and twelve sparks

        runFor(0.4f);
        EXPECT_GT(flyersAndTrail(), 1);
        runFor(0.45f);  // past 0.815 s: landed by the HUD point and gone
        EXPECT_EQ(flyer->getParent(), nullptr);
        EXPECT_FALSE(item.flyer);
        EXPECT_NEAR(flyer->getPositionX(), kHudPoint.x, 15.0f);
        EXPECT_NEAR(flyer->getPositionY(), kHudPoint.y, 15.0f);
        EXPECT_FALSE(item.isScheduled(Collectible::kTrailKey));
        runFor(0.9f);
        EXPECT_EQ(flyersAndTrail(), 0);
        EXPECT_EQ(childrenAtZ(item, Collectible::kBurstZ), 0);
        EXPECT_FALSE(picture.isVisible());  // hidden until the retry

        item.reset();
        EXPECT_TRUE(picture.isVisible());
        EXPECT_TRUE(glow.isVisible());
        EXPECT_TRUE(item.collected);  // reset leaves the flag to the stage
    }

    RecordedSound sound;
};

TEST_F(CollectibleTest, GemPickUpFliesToTheHudAndResetShowsItAgain) {
    eng::RefPtr<Gem> gem = placed(Gem::create(), {300, 400});
    EXPECT_FALSE(gem->collected);
    EXPECT_FALSE(gem->isTrophy);
    checkPickUpCycle(*gem, *gem->gemSprite, *gem->gemGlow);
}

TEST_F(CollectibleTest, ExitKeyPickUpFliesToTheHudAndResetShowsItAgain) {
    eng::RefPtr<ExitKey> key = placed(ExitKey::create(3), {300, 400});
    EXPECT_EQ(key->keyNumber, 3);
    EXPECT_EQ(ExitKey::imageFor(3), "exitkey-3.png");
    EXPECT_FALSE(key->collected);
    checkPickUpCycle(*key, *key->keySprite, *key->keyGlow);
}

TEST_F(CollectibleTest, TrophyIsAGemWithItsOwnFlag) {
    eng::RefPtr<Gem> trophy = Gem::createTrophy();
    ASSERT_TRUE(trophy);
    EXPECT_TRUE(trophy->isTrophy);
    EXPECT_FALSE(trophy->collected);

    // Turning a built gem into the trophy keeps one picture and one glow.
    eng::RefPtr<Gem> gem = Gem::create();
    const auto children = gem->getChildren().size();
    ASSERT_TRUE(gem->initAsTrophy());
    EXPECT_TRUE(gem->isTrophy);
    EXPECT_EQ(gem->getChildren().size(), children);
}

// The stage's sim keeps the bob; the picture, and so its box, shows it.
TEST_F(CollectibleTest, BoxBobsWithThePicture) {
    eng::RefPtr<Gem> gem = placed(Gem::create(), {300, 400});
    gem->gemSprite->setContentSize({40, 40});
    EXPECT_EQ(gem->getBB(), eng::Rect(280, 380, 40, 40));
    runFor(1.15f);
    EXPECT_EQ(gem->getBB(), eng::Rect(280, 380, 40, 40)) << "no bob of its own";
    gem->showBob({0.0f, 5.0f}); // the top of the bob
    EXPECT_EQ(gem->getBB(), eng::Rect(280, 385, 40, 40));
}

TEST_F(CollectibleTest, GemRightOfCentreStillSwingsRightFirst) {
    eng::RefPtr<Gem> gem = placed(Gem::create(), {2000, 600});
    const float startX = gem->getPositionX() + layer->getPositionX();
    gem->animateGet();
    runFrames(3);
    EXPECT_GT(gem->flyer->getPositionX(), startX);
}

// A retry while a flyer is still in the air shows the gem at once; taken
// again, its new flyer keeps its trail when the old one lands.
TEST_F(CollectibleTest, RetryDuringAFlightLeavesThatFlightToFinish) {
    eng::RefPtr<Gem> gem = placed(Gem::create(), {300, 400});
    gem->animateGet();
    const eng::RefPtr<eng::Sprite> first = gem->flyer;
    runFor(0.5f);
    gem->reset();
    EXPECT_TRUE(gem->gemSprite->isVisible());
    EXPECT_EQ(first->getParent(), scene.get());

    gem->animateGet();
    const eng::RefPtr<eng::Sprite> second = gem->flyer;
    runFor(0.4f);  // the first has landed
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(gem->flyer, second);
    EXPECT_TRUE(gem->isScheduled(Collectible::kTrailKey));
    runFor(0.5f);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_FALSE(gem->isScheduled(Collectible::kTrailKey));
}

// Outside a stage layer there is nowhere to fly to; the rest still plays.
TEST_F(CollectibleTest, PickUpWithoutAStageLayerLogsAndHides) {
    eng::RefPtr<Gem> gem = Gem::create();
    scene->addChild(gem);
    eng::RefPtr<Gem> loose = Gem::create();
    gem->animateGet();
    loose->animateGet();
    EXPECT_FALSE(gem->flyer);
    EXPECT_FALSE(loose->flyer);
    EXPECT_FALSE(gem->gemSprite->isVisible());
    EXPECT_TRUE(eng::LogSink::contains("Collectible: picked up outside a stage layer; no flight to the HUD"));
    runFor(1.0f);
}

// Leaving the stage mid-flight frees the gem, its flyer and its trail.
TEST_F(CollectibleTest, TeardownDuringAFlightReleasesEverything) {
    eng::RefPtr<Gem> gem = placed(Gem::create(), {300, 400});
    gem->animateGet();
    runFor(0.3f);
    gem.reset();
    layer->removeAllChildren();
    runFor(0.2f);
    // The director's purge in TearDown drops the flight; the sanitizer build checks for leaks.
}

} // namespace
