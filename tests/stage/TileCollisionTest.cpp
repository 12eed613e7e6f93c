// Tile collision: which tiles are examined, how one tile pushes the player,
// and what that gives over whole frames.
#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

// The hit-box picture of the tests is 64 x 64, so the player's box is
// 32 wide and 64 high around desiredPosition.
constexpr float kHalfBoxW = 16.0f;
constexpr float kHalfBoxH = 32.0f;

class TileCollisionTest : public StageTest {
protected:
    // The default spawn (96, 96) is the middle of column 1, with the box's lower edge at 96 - 32 =
    // 64, exactly on top of a one-row floor. The end point lies far outside these maps, so no test
    // here ends by reaching the exit.
    GameScene& openMap(std::vector<std::string> rows, eng::Vec2 spawn = eng::Vec2(96, 96)) {
        MapText map(std::move(rows));
        map.spawn(spawn.x, spawn.y, 9000, 9000);
        return play(map);
    }
};

TEST_F(TileCollisionTest, TileCoordinatesPutBordersRightAndBelow) {
    GameScene& s = openMap(std::vector<std::string>(6, std::string(6, '.')));  // 384 high
    // Rows count down from the top while y counts up: y 320 gives (384 - 320) / 64 = 1, so a point
    // on the border belongs to the row below, and 320.1 still to row 0. Points outside are not
    // clamped: x -1 gives column -1, and y -1 gives row 6, one past the last row.
    const struct {
        eng::Vec2 point;
        eng::Vec2 tile;
    } cases[] = {
        {{0, 384}, {0, 0}},   {{63.9f, 383}, {0, 0}}, {{64, 320}, {1, 1}},
        {{127.9f, 320.1f}, {1, 0}}, {{-1, 10}, {-1, 5}},  {{10, -1}, {0, 6}},
    };
    ASSERT_NE(s.sim.tiles(), nullptr);
    const StageSim::Tiles& tiles = *s.sim.tiles();
    for (const auto& c : cases) {
        EXPECT_EQ(tiles.coordForPosition(c.point), c.tile) << c.point.x << "," << c.point.y;
    }
    // The way back: row 1 ends at 384 - 2 * 64 = 256, and the rectangle starts at that lower left
    // corner.
    EXPECT_EQ(tiles.boxAt(eng::Vec2(1, 1)), eng::Rect(64, 256, 64, 64));
}

TEST_F(TileCollisionTest, ExaminesTheNineTilesRowByRowAndSkipsTheMapOutside) {
    // Solid throughout, so a tile can be absent from the result only because it lies outside the
    // map.
    GameScene& s = openMap(std::vector<std::string>(5, std::string(5, '#')));
    ASSERT_NE(s.sim.tiles(), nullptr);
    const StageSim::Tiles& tiles = *s.sim.tiles();
    std::vector<eng::Rect> boxes;
    StageSim::surroundingTiles(tiles, eng::Vec2(2 * kTile + 32, 2 * kTile + 32), boxes);  // column 2, row 2
    ASSERT_EQ(boxes.size(), 9u);
    // The order is checked as well as the set: i = 5 expects column 1 + 5 % 3 = 3 and row 1 + 5 /
    // 3 = 2.
    for (int i = 0; i < 9; ++i) {
        const eng::Vec2 tile(static_cast<float>(1 + i % 3), static_cast<float>(1 + i / 3));
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)], tiles.boxAt(tile)) << i;
    }
    boxes.clear();

    StageSim::surroundingTiles(tiles, eng::Vec2(10, 5 * kTile - 10), boxes);  // top-left tile
    const std::vector<eng::Rect> expected{tiles.boxAt({0, 0}), tiles.boxAt({1, 0}), tiles.boxAt({0, 1}),
                                          tiles.boxAt({1, 1})};
    EXPECT_EQ(boxes, expected);
}

// One tile against one player box, from a known proposed position and motion.
struct OneTileCase {
    const char* what;
    eng::Vec2 desired;
    eng::Rect tile;
    eng::Vec2 velocity;
    bool jumping;
    bool leftHeld;
    bool rightHeld;
    // Expected.
    eng::Vec2 corrected;
    // True when jumping was set and the tile cleared it. A case that starts with jumping false
    // expects false here even if it is pushed up, as the corner case is.
    bool landed;
    // Read as a y velocity of exactly zero, so a case needs a nonzero starting velocity for this
    // to prove anything. The same goes for x and wallTouched.
    bool verticalStopped;
    bool wallTouched;
    int cling;  // 0 none, 1 left wall, 2 right wall
};

// Sunk floor: lower edge 128 - 32 = 96, tile top 36 + 64 = 100, so up 4 to 132. Right wall: right
// edge 100 + 16 = 116, tile edge 112, so left 4 to 96. Corner: up 134 - 100 = 34 to 166, then left
// 132 - 116 = 16 to 100.
const OneTileCase kOneTileCases[] = {
    {"exact edge on a floor: no push, but it lands", {100, 132}, {64, 36, 64, 64}, {300, -500}, true, false, false,
     {100, 132}, true, true, false, 0},
    {"sunk into a floor: pushed up by the overlap", {100, 128}, {64, 36, 64, 64}, {50, -245}, true, false, false,
     {100, 132}, true, true, false, 0},
    {"ceiling bump: pushed down, rise stopped", {100, 70}, {64, 100, 64, 64}, {50, 1500}, true, false, false,
     {100, 68}, false, true, false, 0},
    {"right wall, pressing right, falling fast: clings", {100, 132}, {112, 90, 64, 64}, {300, -1000}, false, false,
     true, {96, 132}, false, false, true, 2},
    {"right wall, pressing left: no cling", {100, 132}, {112, 90, 64, 64}, {300, -1000}, false, true, false,
     {96, 132}, false, false, true, 0},
    {"right wall, pressing right, falling slowly: no cling", {100, 132}, {112, 90, 64, 64}, {300, -500}, false, false,
     true, {96, 132}, false, false, true, 0},
    {"right wall, pressing right, near a jump's top: clings", {100, 132}, {112, 90, 64, 64}, {300, 150}, true, false,
     true, {96, 132}, false, false, true, 2},
    {"right wall, pressing right, still rising fast: no cling", {100, 132}, {112, 90, 64, 64}, {300, 250}, true, false,
     true, {96, 132}, false, false, true, 0},
    {"left wall, pressing left, falling fast: clings", {100, 132}, {24, 90, 64, 64}, {300, -1000}, false, true, false,
     {104, 132}, false, false, true, 1},
    // Vertical first: the landing stops the fall, so the wall test that
    // follows finds no fast fall and the player does not cling.
    {"corner while pressing toward it: up, then sideways", {116, 132}, {116, 70, 64, 64}, {900, -1000}, false, false,
     true, {100, 166}, false, true, true, 0},
    {"apart: nothing", {100, 200}, {64, 36, 64, 64}, {10, -10}, true, false, false, {100, 200}, false, false, false,
     0},
};

TEST_F(TileCollisionTest, OneTilePushesAsItsContactPointsSay) {
    GameScene& s = openMap(floorRows(6, 6));
    for (const OneTileCase& c : kOneTileCases) {
        SCOPED_TRACE(c.what);
        // A copy, so the cases leave the stage's own body alone. The reset has to come before the
        // case's values are set, not after.
        PlayerBody p = s.sim.body();
        p.resetToStationary();
        p.desiredPosition = c.desired;
        p.velocity = c.velocity;
        p.jumping = c.jumping;
        bool wallContact = false;
        StageSim::resolveTile(p, c.leftHeld, c.rightHeld, p.boundingBox(), c.tile, wallContact);

        EXPECT_FLOAT_EQ(p.desiredPosition.x, c.corrected.x);
        EXPECT_FLOAT_EQ(p.desiredPosition.y, c.corrected.y);
        EXPECT_EQ(c.jumping && !p.jumping, c.landed);
        EXPECT_EQ(p.velocity.y == 0.0f, c.verticalStopped);
        EXPECT_EQ(p.velocity.x == 0.0f, c.wallTouched);
        EXPECT_EQ(wallContact, c.wallTouched);
        EXPECT_EQ(p.clingingLeftWall, c.cling == 1);
        EXPECT_EQ(p.clingingRightWall, c.cling == 2);
    }
}

TEST_F(TileCollisionTest, StandsStillOnAFloorStepAfterStep) {
    GameScene& s = openMap(floorRows(6, 6));
    s.startGame();
    // Looked at after each frame and not just at the end, so that a player who sinks and is pushed
    // out again by turns is noticed.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_NEAR(s.player->getPositionY(), 64 + kHalfBoxH, 1e-3) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(s.sim.body().velocity.y, 0.0f);
}

TEST_F(TileCollisionTest, AJumpComesBackDownOntoTheFloor) {
    GameScene& s = openMap(floorRows(6, 12));
    // There is no startGame() here: the touch itself starts play, and a press let go before the
    // next frame still jumps.
    touchDown(1, inside(*s.jumpButton));
    touchUp(1, inside(*s.jumpButton));
    frames(5);
    EXPECT_TRUE(s.sim.body().jumping);
    EXPECT_GT(s.player->getPositionY(), 96.0f);
    frames(120);
    EXPECT_FALSE(s.sim.body().jumping);
    EXPECT_NEAR(s.player->getPositionY(), 96.0f, 1e-3);
}

TEST_F(TileCollisionTest, ClingsOnlyWhilePressingTowardTheWall) {
    // A wall from top to floor at column 5 (x 320 to 384); the player's box
    // touches it exactly, high up.
    std::vector<std::string> rows(12, std::string(8, '.'));
    for (std::string& row : rows) row[5] = '#';
    rows.back() = std::string(8, '#');
    GameScene& s = openMap(rows, eng::Vec2(320 - kHalfBoxW, 600));
    s.startGame();
    // A quarter second of free fall, to pass the speed that clinging asks for. Without it the
    // check for no cling below would hold for the wrong reason.
    frames(15);
    ASSERT_TRUE(s.sim.body().isFallingFast());
    EXPECT_FALSE(s.sim.body().isClingingWall()) << "touching is not enough";

    touchDown(1, inside(*s.rightButton));
    frames(2);
    EXPECT_TRUE(s.sim.body().clingingRightWall);
    const float clungAt = s.player->getPositionY();
    frames(10);
    // Ten frames are 1/6 s, so 20 units mean less than 120 units per second. A fall at 500 would
    // cover about 83.
    EXPECT_LT(clungAt - s.player->getPositionY(), 20.0f) << "slides slowly while hanging";
    EXPECT_FLOAT_EQ(s.player->getPositionX(), 320 - kHalfBoxW);

    touchUp(1, inside(*s.rightButton));
    seconds(0.2f);
    EXPECT_FALSE(s.sim.body().isClingingWall()) << "letting go of the press lets go of the wall";
}

TEST_F(TileCollisionTest, WalksOffTheMapEdgeAndFallsToItsDeath) {
    GameScene& s = openMap(floorRows(4, 6));
    touchDown(1, inside(*s.rightButton));
    // Both loops share this counter, which keeps a stuck player from hanging the test. The first
    // loop waits for x 4 * 64 + 16 = 272, where the box has wholly left the floor; if its frames
    // run out, step ends at 301.
    int step = 0;
    while (s.player->getPositionX() < 4 * kTile + kHalfBoxW && step++ < 300) frames(1);
    ASSERT_LT(step, 300);
    // Leaving the map sideways does not kill by itself; the fall that follows does.
    EXPECT_TRUE(s.inPlay);
    while (!s.dead && step++ < 600) frames(1);
    EXPECT_TRUE(s.dead);
}

} // namespace
} // namespace stagetest
