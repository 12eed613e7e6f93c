// The stage's one-shot effects and its opening.
#include <cstdlib>

#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

// Effect sprites are recognised by this z-order and their type alone. Other sprites at 99 are
// counted too, so a test on a parent that may hold some compares with a count taken beforehand.
constexpr int kEffectZ = 99;

int effectSprites(eng::Node& parent) {
    int count = 0;
    for (const eng::RefPtr<eng::Node>& child : parent.getChildren()) {
        count += child->getLocalZOrder() == kEffectZ && dynamic_cast<eng::Sprite*>(child.get()) ? 1 : 0;
    }
    return count;
}

// Keeps the order of the children, which the tests below use to find rings, flashes and balls by
// index. The pointers own nothing and are good only while something else holds the sprites.
std::vector<eng::Sprite*> effectSpriteList(eng::Node& parent) {
    std::vector<eng::Sprite*> sprites;
    for (const eng::RefPtr<eng::Node>& child : parent.getChildren()) {
        if (child->getLocalZOrder() != kEffectZ) continue;
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) sprites.push_back(sprite);
    }
    return sprites;
}

class EffectsTest : public StageTest {
protected:
    GameScene& openStage() {
        MapText map(floorRows(10, 6));
        map.spawn(160, 96, 544, 96);
        GameScene& s = play(map);
        // The burst starts within 0.4 seconds and is gone 0.85 later, so 1.25 would be just
        // enough.
        seconds(1.5f);  // the opening spawn burst is over
        return s;
    }
};

TEST_F(EffectsTest, TheOpeningSpawnBurstComesAfterAThirdOfASecond) {
    GameScene& fresh = play(MapText(floorRows(10, 6)).spawn(160, 96, 544, 96));
    seconds(0.3f);
    EXPECT_EQ(effectCount("spawn-0.mp3"), 0);
    EXPECT_FLOAT_EQ(fresh.transitionBorder->getScale(), 1.0f);
    seconds(0.1f);
    EXPECT_EQ(effectCount("spawn-0.mp3"), 1);
    // Three rings, two flashes and 48 balls; an explosion has 72 balls and so 77 sprites.
    EXPECT_EQ(effectSprites(*fresh.worldLayer), 53);
    seconds(1.8f);
    EXPECT_FLOAT_EQ(fresh.transitionBorder->getScale(), 1.2f) << "the border has opened";
}

TEST_F(EffectsTest, EachEffectMakesItsSpritesAndTheyRemoveThemselves) {
    GameScene& s = openStage();
    const struct {
        const char* what;
        void (GameScene::*effect)(eng::Vec2);
        bool inScene;
        int sprites;
        float lifetime;
    } effects[] = {
        {"explosion", &GameScene::animateExplosionAt, false, 77, 1.2f},
        {"spawn", &GameScene::animateSpawnAt, false, 53, 0.85f},
        {"mini explosion", &GameScene::animateMiniExplosionAt, true, 13, 0.85f},
    };
    for (const auto& e : effects) {
        SCOPED_TRACE(e.what);
        // The mini explosion adds its sprites to the scene itself, the other two to the world
        // layer.
        eng::Node& parent = e.inScene ? static_cast<eng::Node&>(s) : *s.worldLayer;
        // The scene's control arrows share the effects' z-order.
        const int before = effectSprites(parent);
        (s.*e.effect)(eng::Vec2(300, 300));
        EXPECT_EQ(effectSprites(parent) - before, e.sprites);
        // The lifetime is an upper limit: by then the sprites must have removed themselves.
        seconds(e.lifetime);
        EXPECT_EQ(effectSprites(parent), before);
    }
}

TEST_F(EffectsTest, RandomDrawsAreTakenInTheOrderOfTheSprites) {
    GameScene& s = openStage();
    // Seeding comes after the stage has opened, so draws made during the opening do not matter.
    // The eight numbers are noted and the generator rewound for the explosion.
    srand48(7);
    std::vector<long> r;
    for (int i = 0; i < 8; ++i) r.push_back(lrand48());
    srand48(7);
    const eng::Vec2 p(300, 300);
    s.animateExplosionAt(p);
    const std::vector<eng::Sprite*> sprites = effectSpriteList(*s.worldLayer);
    ASSERT_EQ(sprites.size(), 77u);
    // Three rings, each jittered by two draws, then two flashes turned by one each.
    for (int i = 0; i < 3; ++i) {
        // Each draw becomes an offset from -75 to 74; a draw of 160 gives 10 - 75 = -65. x is
        // drawn before y, so ring 2 uses r[4] and r[5].
        const eng::Vec2 jitter(static_cast<float>(r[2 * i] % 150 - 75), static_cast<float>(r[2 * i + 1] % 150 - 75));
        EXPECT_EQ(sprites[static_cast<std::size_t>(i)]->getPosition(), p + jitter) << "ring " << i;
    }
    EXPECT_FLOAT_EQ(sprites[3]->getRotation(), static_cast<float>(r[6] % 180));
    EXPECT_FLOAT_EQ(sprites[4]->getRotation(), static_cast<float>(r[7] % 180) + 90.0f);
}

// What fades in starts transparent, so the fade shows; what fades out starts
// opaque. Sprites come rings first, then flashes, then balls.
TEST_F(EffectsTest, EachPartFadesFromWhereItShould) {
    GameScene& s = openStage();
    const struct {
        const char* what;
        void (GameScene::*effect)(eng::Vec2);
        // A part is a run of indices in creation order: the spawn balls are 5 to 52.
        std::size_t first, count;
        bool fadesIn;
    } parts[] = {
        {"explosion rings", &GameScene::animateExplosionAt, 0, 3, false},
        {"explosion flashes", &GameScene::animateExplosionAt, 3, 2, false},
        {"explosion balls", &GameScene::animateExplosionAt, 5, 72, false},
        {"spawn rings", &GameScene::animateSpawnAt, 0, 3, false},
        {"spawn flashes", &GameScene::animateSpawnAt, 3, 2, true},
        {"spawn balls", &GameScene::animateSpawnAt, 5, 48, true},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        seconds(1.5f);  // the last effect is gone
        const std::size_t before = effectSpriteList(*s.worldLayer).size();
        (s.*part.effect)(eng::Vec2(300, 300));
        std::vector<eng::RefPtr<eng::Sprite>> sprites;
        // Held by reference because they are read again half a second later, when a sprite that
        // had removed itself would leave a plain pointer dangling.
        for (eng::Sprite* sprite : effectSpriteList(*s.worldLayer)) sprites.push_back(eng::retainRef(sprite));
        // Without this check, too few sprites would send the iterators below past the end.
        ASSERT_GE(sprites.size(), before + part.first + part.count);
        // New children come after the ones already there, so the effect's own sprites begin at
        // index before.
        const auto begin = sprites.begin() + static_cast<std::ptrdiff_t>(before + part.first);
        const std::vector<eng::RefPtr<eng::Sprite>> mine(begin, begin + static_cast<std::ptrdiff_t>(part.count));
        for (const auto& sprite : mine) EXPECT_EQ(sprite->getOpacity(), part.fadesIn ? 0 : 255);
        seconds(0.5f);  // every delay is over, no fade is
        for (const auto& sprite : mine) {
            if (part.fadesIn) {
                EXPECT_GT(sprite->getOpacity(), 0);
            } else {
                EXPECT_LT(sprite->getOpacity(), 255);
            }
        }
    }
}

TEST_F(EffectsTest, SpawnBallsStartFarOutAndFallIn) {
    GameScene& s = openStage();
    const eng::Vec2 p(300, 300);
    s.animateSpawnAt(p);
    const std::vector<eng::Sprite*> sprites = effectSpriteList(*s.worldLayer);
    ASSERT_EQ(sprites.size(), 53u);
    // Starts at 5 to pass over the rings and flashes. No frame has run since the effect began, so
    // these are the balls' starting positions.
    for (std::size_t i = 5; i < sprites.size(); ++i) {
        const float distance = sprites[i]->getPosition().distance(p);
        EXPECT_GE(distance, 549.0f);
        EXPECT_LT(distance, 925.0f);
    }
}

} // namespace
} // namespace stagetest
