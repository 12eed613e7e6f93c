#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using Points = PlayerBody::ContactPoints;

// The shape the stage gives a figure of the fixture's 80 x 120 hit box: the
// middle half of its width, 40 x 120 around the figure's position. Facing
// right it stands 2 further right, so the tests see which box a facing takes.
PlayerBody bodyOfTheFixtureShape() {
    PlayerBody body;
    body.shape.facingLeftBox = eng::Rect(-20.0f, -60.0f, 40.0f, 120.0f);
    body.shape.facingRightBox = eng::Rect(-18.0f, -60.0f, 40.0f, 120.0f);
    return body;
}

// Around desiredPosition (300, 200): x 280..320, y 140..260 facing left.
TEST(PlayerBoundsTest, BoxAndContactPointsSitAtTheProposedPositionWhicheverWayItFaces) {
    for (bool facingRight : {false, true}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        PlayerBody player = bodyOfTheFixtureShape();
        if (facingRight) {
            player.moveRight();
        } else {
            player.moveLeft();
        }
        player.placeAt(eng::Vec2(290.0f, 190.0f));
        player.desiredPosition = eng::Vec2(300.0f, 200.0f); // between a step and its commit
        if (facingRight) player.desiredPosition.x -= 2.0f;

        EXPECT_EQ(player.boundingBox(), eng::Rect(280.0f, 140.0f, 40.0f, 120.0f));
        EXPECT_EQ(player.bottomPoints(), (Points{eng::Vec2(280, 140), eng::Vec2(290, 140), eng::Vec2(310, 140),
                                                  eng::Vec2(300, 140), eng::Vec2(320, 140)}))
            << "the middle point comes fourth";
        EXPECT_EQ(player.topPoints(), (Points{eng::Vec2(280, 260), eng::Vec2(290, 260), eng::Vec2(300, 260),
                                               eng::Vec2(310, 260), eng::Vec2(320, 260)}));
        EXPECT_EQ(player.leftPoints(), (Points{eng::Vec2(280, 260), eng::Vec2(280, 230), eng::Vec2(280, 200),
                                                eng::Vec2(280, 170), eng::Vec2(280, 140)}));
        EXPECT_EQ(player.rightPoints(), (Points{eng::Vec2(320, 260), eng::Vec2(320, 230), eng::Vec2(320, 200),
                                                 eng::Vec2(320, 170), eng::Vec2(320, 140)}));
    }
}

TEST(PlayerBoundsTest, AfterTheCommitTheBoxIsAroundThePlayer) {
    PlayerBody player = bodyOfTheFixtureShape();
    player.placeAt(eng::Vec2(-50.0f, 75.0f));
    EXPECT_EQ(player.boundingBox(), eng::Rect(-70.0f, 15.0f, 40.0f, 120.0f));
}

// The stage reads the figure's size from its hit-box picture.
TEST_F(PlayerTest, TheFigureIsTheSizeOfItsHitBoxPicture) {
    eng::RefPtr<Player> player = makePlayer();
    EXPECT_EQ(player->getContentSize(), eng::Size(80.0f, 120.0f));
}

// Wherever the player stands, its box keeps the exact size of half the hit
// box's width by its height, also where the box straddles a power of two and
// its two sides round to floats of different spacing.
TEST(PlayerBoundsTest, TheBoxKeepsItsSizeAcrossPowersOfTwo) {
    const struct {
        const char* what;
        eng::Vec2 at;
    } cases[] = {
        {"just left of 0", {-0.3337f, -0.0001f}},
        {"just right of 0", {0.0001f, 0.3337f}},
        {"box reaching over 1024", {1004.8082f, 963.5191f}},
        {"just left of 1024", {1023.9999f, 1023.7713f}},
        {"just right of 1024", {1024.0001f, 1024.3337f}},
        {"box reaching back over 1024", {1043.1917f, 1083.9049f}},
        {"box reaching over 2048", {2028.2211f, 1988.6f}},
        {"as found in play", {2043.8082f, 2043.8082f}},
        {"just right of 2048", {2048.0003f, 2048.1117f}},
        {"box reaching back over 2048", {2067.9f, 2107.7f}},
        {"far from any", {1500.25f, 700.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerBody player = bodyOfTheFixtureShape();
        player.placeAt(c.at);
        const eng::Rect box = player.boundingBox();
        EXPECT_EQ(box.size.width, kHitBoxWidth / 2.0f);
        EXPECT_EQ(box.size.height, static_cast<float>(kHitBoxHeight));
        EXPECT_NEAR(box.origin.x, c.at.x - kHitBoxWidth / 4.0f, 1e-3);
        EXPECT_NEAR(box.origin.y, c.at.y - kHitBoxHeight / 2.0f, 1e-3);
    }
}

} // namespace
} // namespace playertest
