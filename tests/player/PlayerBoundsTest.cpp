#include "PlayerTestSupport.h"

namespace playertest {
namespace {

using PlayerBoundsTest = PlayerTest;
using Points = Player::ContactPoints;

// The fixture hit box is 80 x 120, so the box is 40 x 120 around
// desiredPosition (300, 200): x 280..320, y 140..260.
TEST_F(PlayerBoundsTest, BoxAndContactPointsSitAtTheProposedPositionWhicheverWayItFaces) {
    for (bool facingRight : {false, true}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        eng::RefPtr<Player> player = makePlayer();
        if (facingRight) {
            player->moveRight();
        } else {
            player->moveLeft();
        }
        player->setPosition(290.0f, 190.0f); // between a step and its commit
        player->desiredPosition = eng::Vec2(300.0f, 200.0f);

        EXPECT_EQ(player->getContentSize(), eng::Size(80.0f, 120.0f));
        EXPECT_EQ(player->getBoundingBox(), eng::Rect(280.0f, 140.0f, 40.0f, 120.0f));
        EXPECT_EQ(player->getLeftToe(), eng::Vec2(280.0f, 140.0f));
        EXPECT_EQ(player->getRightToe(), eng::Vec2(320.0f, 140.0f));
        EXPECT_EQ(player->getBottomCPs(), (Points{eng::Vec2(280, 140), eng::Vec2(290, 140), eng::Vec2(310, 140),
                                                  eng::Vec2(300, 140), eng::Vec2(320, 140)}))
            << "the middle point comes fourth";
        EXPECT_EQ(player->getTopCPs(), (Points{eng::Vec2(280, 260), eng::Vec2(290, 260), eng::Vec2(300, 260),
                                               eng::Vec2(310, 260), eng::Vec2(320, 260)}));
        EXPECT_EQ(player->getLeftCPs(), (Points{eng::Vec2(280, 260), eng::Vec2(280, 230), eng::Vec2(280, 200),
                                                eng::Vec2(280, 170), eng::Vec2(280, 140)}));
        EXPECT_EQ(player->getRightCPs(), (Points{eng::Vec2(320, 260), eng::Vec2(320, 230), eng::Vec2(320, 200),
                                                 eng::Vec2(320, 170), eng::Vec2(320, 140)}));
        player->removeFromParent();
    }
}

TEST_F(PlayerBoundsTest, AfterTheCommitTheBoxIsAroundThePlayer) {
    eng::RefPtr<Player> player = makePlayer();
    player->setPosition(-50.0f, 75.0f);
    player->desiredPosition = player->getPosition();
    EXPECT_EQ(player->getBoundingBox(), eng::Rect(-70.0f, 15.0f, 40.0f, 120.0f));
}

} // namespace
} // namespace playertest
