// What the stage takes from its map: groups, properties and defaults, the
// pairing of two-group hazards, the log lines, and maps it cannot play.
#include <cmath>
#include <string>

#include "engine/tmx/TMXLayer.h"
#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

using Objects = std::vector<MapText::Object>;

// Each test builds a small map as text, plays it, then reads the built scene and the log. The
// tests add object groups to one plain map, so whatever differs from a plain stage comes from the
// added group. Most expectations are on hazard lists, gems or keys right after the load, before
// play starts. Tests that loop over cases and read the log clear it first, so a line left by one
// case cannot pass for the next.
class MapLoadingTest : public StageTest {
protected:
    // The start at (160, 96) and the exit at (544, 96) share a height and differ only in x, which
    // is enough for the Nega test to tell the two ends apart. It has no object groups besides the
    // spawn points, so each optional group counts as missing until a test adds it.
    static MapText basicMap() {
        MapText map(floorRows(10, 6));
        map.spawn(160, 96, 544, 96);
        return map;
    }
    // Unnamed objects without properties, 100 apart on one row: points(3, 300) gives x 300, 400
    // and 500 at y 200. Used where only the number of objects matters.
    static Objects points(int count, float x0) {
        Objects objects;
        for (int i = 0; i < count; ++i) objects.push_back({"", x0 + 100.0f * i, 200, {}});
        return objects;
    }
};

// The eight lines are counted, not just searched for, so a group reported twice fails as well.
TEST_F(MapLoadingTest, EachMissingGroupLogsItsLineAndAMissingFirstGroupHidesTheSecond) {
    play(basicMap());
    for (const char* line : {"tile map has no tutorial layer", "tile map has no gem layer",
                             "tile map has no exitkey layer", "tile map has no spikes layer",
                             "tile map has no Shooter layer", "tile map has no RSP layer",
                             "tile map has no Spinner layer", "tile map has no SSP layer"}) {
        EXPECT_EQ(eng::LogSink::count(line), 1) << line;
    }
    // Loading of a two-group hazard stops at its missing first group, so the absence of the second
    // is not reported on top of it.
    for (const char* line : {"tile map has no Shooter End Points", "tile map has no REP layer",
                             "tile map has no Spinner Centers", "tile map has no SEP layer"}) {
        EXPECT_FALSE(eng::LogSink::contains(line)) << line;
    }
}

// The first group of every pair is present with one object, so the load gets as far as looking for
// the second. One log line per kind is expected, and no hazard with only half of its data.
TEST_F(MapLoadingTest, AMissingSecondGroupLogsAndCreatesNothingOfThatKind) {
    MapText map = basicMap();
    map.group("Shooter Layer", points(1, 300))
        .group("Rover Start Points", points(1, 300))
        .group("Spinner Layer", points(1, 300))
        .group("Stomper Start Points", points(1, 300));
    GameScene& s = play(map);
    for (const char* line : {"tile map has no Shooter End Points", "tile map has no REP layer",
                             "tile map has no Spinner Centers", "tile map has no SEP layer"}) {
        EXPECT_EQ(eng::LogSink::count(line), 1) << line;
    }
    EXPECT_TRUE(s.hazardsOf<Shooter>().empty() && s.hazardsOf<Rover>().empty() && s.hazardsOf<Spinner>().empty() && s.hazardsOf<Stomper>().empty());
}

// Three objects against two must give no hazards at all, not two complete pairs with the third
// dropped.
TEST_F(MapLoadingTest, MismatchedPairsCreateNoneOfTheKind) {
    const struct {
        const char* first;
        const char* second;
        const char* line;
        // A plain function pointer, since hazardsOf takes the hazard's type as a template argument
        // and a table row cannot hold a type. The lambdas below capture nothing, so they convert
        // to it.
        std::size_t (*count)(const GameScene&);
    } kinds[] = {
        {"Shooter Layer", "Shooter End Points", "Num of Shooter does not match num of End Points",
         [](const GameScene& s) { return s.hazardsOf<Shooter>().size(); }},
        {"Rover Start Points", "Rover End Points", "Num of RSP does not match num of REP",
         [](const GameScene& s) { return s.hazardsOf<Rover>().size(); }},
        {"Spinner Layer", "Spinner Centers", "Num of Spinner does not match num of Centers",
         [](const GameScene& s) { return s.hazardsOf<Spinner>().size(); }},
        {"Stomper Start Points", "Stomper End Points", "Num of SSP does not match num of SEP",
         [](const GameScene& s) { return s.hazardsOf<Stomper>().size(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        // Limits the count of 1 below to the lines of this case's own load.
        eng::LogSink::clear();
        MapText map = basicMap();
        map.group(kind.first, points(3, 300)).group(kind.second, points(2, 300));
        GameScene& s = play(map);
        EXPECT_EQ(kind.count(s), 0u);
        EXPECT_EQ(eng::LogSink::count(kind.line), 1);
    }
}

// Partners are matched by position in the file: the first start (300, 200) goes with the first end
// (350, 200), the second with (450, 200). In each two-object pair only the first object carries
// properties, so its neighbour shows both the defaults and that nothing leaks from one object to
// the next.
TEST_F(MapLoadingTest, PairsByFileOrderWithPropertiesAndDefaults) {
    MapText map = basicMap();
    map.group("Rover Start Points", {{"", 300, 200, {{"MoveSpeed", "2"}, {"NodeScale", "1.5"}}}, {"", 400, 200, {}}})
        .group("Rover End Points", {{"", 350, 200, {}}, {"", 450, 200, {}}})
        .group("Spinner Layer", {{"", 600, 200, {{"Direction", "-1"}}}, {"", 700, 200, {}}})
        .group("Spinner Centers", {{"", 650, 200, {}}, {"", 750, 200, {}}})
        .group("Shooter Layer", {{"", 300, 300, {{"StartDelay", "0.5"}}}})
        .group("Shooter End Points", {{"", 600, 300, {}}});
    GameScene& s = play(map);
    ASSERT_EQ(s.hazardsOf<Rover>().size(), 2u);
    EXPECT_EQ(s.hazardsOf<Rover>()[0]->startPoint, eng::Vec2(300, 200));
    EXPECT_EQ(s.hazardsOf<Rover>()[0]->endPoint, eng::Vec2(350, 200));
    EXPECT_FLOAT_EQ(s.hazardsOf<Rover>()[0]->moveSpeed, 2.0f);
    EXPECT_FLOAT_EQ(s.hazardsOf<Rover>()[0]->nodeScale, 1.5f);
    EXPECT_EQ(s.hazardsOf<Rover>()[1]->endPoint, eng::Vec2(450, 200));
    // The second start has no properties, so it gets the defaults and not the 2 and 1.5 of the
    // object before it.
    EXPECT_FLOAT_EQ(s.hazardsOf<Rover>()[1]->moveSpeed, 1.0f);
    EXPECT_FLOAT_EQ(s.hazardsOf<Rover>()[1]->nodeScale, 1.0f);
    ASSERT_EQ(s.hazardsOf<Spinner>().size(), 2u);
    // Direction is signed and defaults to 1, so only the object that asks for -1 is reversed.
    EXPECT_EQ(s.hazardsOf<Spinner>()[0]->direction, -1);
    EXPECT_EQ(s.hazardsOf<Spinner>()[1]->direction, 1);
    EXPECT_EQ(s.hazardsOf<Spinner>()[1]->centrePoint, eng::Vec2(750, 200));
    ASSERT_EQ(s.hazardsOf<Shooter>().size(), 1u);
    EXPECT_FLOAT_EQ(s.hazardsOf<Shooter>()[0]->startDelay, 0.5f);
}

// Zero and a negative value are both refused, one per object, and the hazards are still created.
// The end group has two points so that the pair check passes and the speeds are reached.
TEST_F(MapLoadingTest, ANonPositiveMoveSpeedFallsBackToOneWithALogLine) {
    MapText map = basicMap();
    map.group("Stomper Start Points", {{"", 300, 400, {{"MoveSpeed", "0"}}}, {"", 400, 400, {{"MoveSpeed", "-2"}}}})
        .group("Stomper End Points", points(2, 300));
    GameScene& s = play(map);
    ASSERT_EQ(s.hazardsOf<Stomper>().size(), 2u);
    EXPECT_FLOAT_EQ(s.hazardsOf<Stomper>()[0]->moveSpeed, 1.0f);
    EXPECT_FLOAT_EQ(s.hazardsOf<Stomper>()[1]->moveSpeed, 1.0f);
    // The line names both the refused value and its group, so that a map's author can find the
    // object.
    EXPECT_TRUE(eng::LogSink::contains("tile map: MoveSpeed 0 in Stomper Start Points is not positive, using 1.0"));
    EXPECT_TRUE(eng::LogSink::contains("tile map: MoveSpeed -2 in Stomper Start Points is not positive, using 1.0"));
}

// Custom properties that are no plain finite number of sane size fall back
// to their defaults, each with a log line; far too fast is held to the limit.
TEST_F(MapLoadingTest, PropertiesThatAreNoUsableNumberFallBackWithALogLine) {
    // Each text is put into MoveSpeed, NodeScale, Direction and StartDelay alike, but only
    // MoveSpeed has an exact expected value per case; the others are checked against bounds.
    // "1e40" is too large for a float, and "1.5x" is refused whole instead of being read as 1.5.
    // "1e6" is a valid number below 16777216, so it gets through the reading and is then cut to
    // the speed limit of 50.
    struct Case {
        const char* text;
        float speed;  // what MoveSpeed becomes
    } cases[] = {{"nan", 1.0f}, {"inf", 1.0f}, {"-inf", 1.0f}, {"1e40", 1.0f}, {"", 1.0f}, {"1.5x", 1.0f},
                 {"1e6", 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::LogSink::clear();
        MapText map = basicMap();
        // Each kind gets one object in both of its groups, so the pair checks pass and the bad
        // property is the only thing out of the ordinary.
        map.group("Stomper Start Points", {{"", 300, 400, {{"MoveSpeed", c.text}, {"NodeScale", c.text}}}})
            .group("Stomper End Points", points(1, 300))
            .group("Spinner Layer", {{"", 600, 200, {{"Direction", c.text}}}})
            .group("Spinner Centers", {{"", 650, 200, {}}})
            .group("Shooter Layer", {{"", 300, 300, {{"StartDelay", c.text}}}})
            .group("Shooter End Points", {{"", 600, 300, {}}});
        GameScene& s = play(map);
        ASSERT_EQ(s.hazardsOf<Stomper>().size(), 1u);
        EXPECT_FLOAT_EQ(s.hazardsOf<Stomper>()[0]->moveSpeed, c.speed);
        // The table holds no scale, so this only asks for a usable one: finite, and at most 20
        // even when the map says 1e6.
        EXPECT_TRUE(std::isfinite(s.hazardsOf<Stomper>()[0]->nodeScale));
        EXPECT_LE(s.hazardsOf<Stomper>()[0]->nodeScale, 20.0f);
        ASSERT_EQ(s.hazardsOf<Spinner>().size(), 1u);
        // The bound is inclusive, so a Direction of 1e6 taken as it stands still passes.
        EXPECT_TRUE(std::abs(s.hazardsOf<Spinner>()[0]->direction) <= 1000000);
        ASSERT_EQ(s.hazardsOf<Shooter>().size(), 1u);
        EXPECT_TRUE(std::isfinite(s.hazardsOf<Shooter>()[0]->startDelay));
        // An expected speed of 1 marks the texts that were refused. The log line quotes the text
        // and ends with that property's own default, 1 for MoveSpeed and 0 for StartDelay.
        if (c.speed == 1.0f) {
            EXPECT_TRUE(eng::LogSink::contains(std::string("tile map: property MoveSpeed is not a plain number within "
                                                           "16777216 (\"") + c.text + "\"), using 1"));
            EXPECT_TRUE(eng::LogSink::contains(std::string("tile map: property StartDelay is not a plain number "
                                                           "within 16777216 (\"") + c.text + "\"), using 0"));
        } else {
            // This text was accepted as a number, so the line comes from the hazard's limit and
            // shows the parsed value, 1e+06, not the map's spelling.
            EXPECT_TRUE(eng::LogSink::contains("Stomper: MoveSpeed 1e+06 is past 50, using 50"));
        }
    }
}

TEST_F(MapLoadingTest, ObjectCoordinatesAreTruncatedTowardZero) {
    MapText map(floorRows(10, 6));
    // The fractions tell truncation from its alternatives: 160.9 becomes 160 where rounding gives
    // 161, and -2.5 becomes -2 where rounding down gives -3.
    map.spawn(160.9f, 96.5f, 544, 96).group("Spikes Layer", {{"", 100.7f, 200.9f, {}}, {"", -2.5f, 64.5f, {}}});
    GameScene& s = play(map);
    EXPECT_EQ(s.player->getPosition(), eng::Vec2(160, 96));
    ASSERT_EQ(s.hazardsOf<Spike>().size(), 2u);
    EXPECT_EQ(s.hazardsOf<Spike>()[0]->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(s.hazardsOf<Spike>()[1]->getPosition(), eng::Vec2(-2, 64));
}

// The same map is played in both directions. Beside the player node, the simulation body and the
// camera anchor hold positions too, so all three must start at the swapped end, and the portal and
// its glow must move together to the other.
TEST_F(MapLoadingTest, NegaStagesStartAtTheExitAndEndAtTheStart) {
    for (bool nega : {false, true}) {
        SCOPED_TRACE(nega ? "nega" : "normal");
        data().isNega = nega;
        GameScene& s = play(basicMap());
        const eng::Vec2 start(160, 96);
        const eng::Vec2 end(544, 96);
        EXPECT_EQ(s.player->getPosition(), nega ? end : start);
        EXPECT_EQ(s.sim.body().desiredPosition, nega ? end : start);
        EXPECT_EQ(s.player->cameraAnchor->getPosition(), nega ? end : start);
        EXPECT_EQ(s.exitPortal->getPosition(), nega ? start : end);
        EXPECT_EQ(s.exitGlow->getPosition(), nega ? start : end);
    }
}

// An object named "T" is the trophy. It takes its place in the gem list, here index 1 of 3, but is
// left out of the total, so the counter reads 00/02.
TEST_F(MapLoadingTest, GemsCountWithoutTheTrophy) {
    MapText map = basicMap();
    map.group("Gem Layer", {{"", 300, 200, {}}, {"T", 400, 200, {}}, {"", 500, 200, {}}});
    GameScene& s = play(map);
    ASSERT_EQ(s.gems.size(), 3u);
    EXPECT_TRUE(s.gems[1]->isTrophy);
    EXPECT_EQ(s.gemTotal, 2);
    EXPECT_EQ(s.gemCounterLabel->getString(), "00/02");

    // With the trophy alone the total is zero although the list is not empty.
    MapText onlyTrophy = basicMap();
    onlyTrophy.group("Gem Layer", {{"T", 400, 200, {}}});
    EXPECT_EQ(play(onlyTrophy).gemCounterLabel->getString(), "00/00");
}

// Tests four and its neighbours on both sides. Keys are created whatever their number, and the
// last of n carries number n, but with 3 or 5 the exit is open from the start and the icons stay
// hidden.
TEST_F(MapLoadingTest, OnlyExactlyFourKeysLockTheExit) {
    for (int keys : {3, 4, 5}) {
        SCOPED_TRACE(keys);
        MapText map = basicMap();
        map.group("ExitKey Layer", points(keys, 300));
        GameScene& s = play(map);
        EXPECT_EQ(s.exitKeys.size(), static_cast<std::size_t>(keys));
        EXPECT_EQ(s.exitKeys.back()->keyNumber, keys);
        EXPECT_EQ(s.hasExitKeys, keys == 4);
        EXPECT_EQ(s.exitOpen, keys != 4);
        for (const auto& icon : s.exitKeyIcons) {
            EXPECT_EQ(icon->isVisible(), keys == 4);
            // 125 is the dimmed look of a key not yet collected; the opacity of hidden icons does
            // not matter.
            if (keys == 4) {
                EXPECT_EQ(icon->getOpacity(), 125);
            }
        }
    }
}

// The stage scene is built for a scene change that its builder makes after
// the build; the switch back to stage select must win over it.
TEST_F(MapLoadingTest, AnUnreadableMapGoesBackToStageSelect) {
    const eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
    // Something must be running already, so that the stage arrives by a scene change as it does in
    // play.
    director().runWithScene(eng::Scene::create());
    frames(1);
    data().currentMapFile = "no-such-map.tmx";
    // A scene comes back even though its map cannot be read, so the caller cannot tell and goes on
    // to switch to it.
    eng::RefPtr<eng::Scene> built = GameScene::createScene();
    ASSERT_TRUE(built);
    // This request comes after the failed build, so a rule where the last request wins would end
    // in the broken stage.
    director().replaceSceneWithCrossFade(built, GameScene::kSceneFadeDuration);
    frames(3);
    EXPECT_EQ(director().getRunningScene(), stageSelect.get());
    EXPECT_TRUE(eng::LogSink::contains("ERROR: MAP INFO NOT FOUND"));
}

// Each map lacks just one thing: the platforms, the start or the end. The last two write their
// Spawn Point Layer by hand because spawn() takes both points.
TEST_F(MapLoadingTest, AMapWithoutWhatPlayNeedsGoesBackToStageSelect) {
    const struct {
        MapText map;
        const char* line;
    } cases[] = {
        {MapText(floorRows(10, 6)).withoutPlatforms().spawn(160, 96, 544, 96), "ERROR: MAP HAS NO Platforms Layer"},
        {MapText(floorRows(10, 6)).group("Spawn Point Layer", {{"EndPoint", 544, 96, {}}}),
         "ERROR: MAP HAS NO StartPoint"},
        {MapText(floorRows(10, 6)).group("Spawn Point Layer", {{"StartPoint", 160, 96, {}}}),
         "ERROR: MAP HAS NO EndPoint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const eng::RefPtr<eng::Scene> stageSelect = registerStageSelect();
        eng::LogSink::clear();
        play(c.map);
        // The flag is already set when play() returns, while the change of scene is looked for
        // only after two more frames.
        EXPECT_TRUE(stage->mapFailed);
        frames(2);
        EXPECT_EQ(director().getRunningScene(), stageSelect.get());
        EXPECT_TRUE(eng::LogSink::contains(c.line));
    }
}

// No stage select is registered here, so the failed stage has nowhere to go. The press, which
// would start play in a good stage, and 120 frames must then run without a loaded map, and the
// scene must stay the running one.
TEST_F(MapLoadingTest, WithNoStageSelectToGoToABrokenStageStillRuns) {
    data().currentMapFile = "no-such-map.tmx";
    GameScene& s = playCurrentMap();
    touchDown(1, inside(*s.rightButton));
    frames(120);
    EXPECT_EQ(director().getRunningScene(), stageScene.get());
    EXPECT_TRUE(eng::LogSink::contains("no stage select scene registered: staying in the stage"));
}

// World 1's maps carry signposts for both directions; each stage shows only
// the layer of the direction it is played in.
TEST_F(MapLoadingTest, ANegaStageShowsTheNegaSignsAndHidesTheNormalOnes) {
    const struct {
        const char* what;
        bool nega;
    } cases[] = {{"normal stage", false}, {"Nega stage", true}};
    for (const auto& c : cases) {
        data().isNega = c.nega;
        // This map is not written by the test but found by its name, and it must contain both sign
        // layers.
        data().currentMapFile = "w1s6.tmx";
        GameScene& s = playCurrentMap();
        // Ends the test here if the map did not load, before the pointer is used to look up
        // layers.
        ASSERT_TRUE(s.tileMap) << c.what;
        eng::TMXLayer* normal = s.tileMap->getLayer("Signs Layer");
        eng::TMXLayer* nega = s.tileMap->getLayer("Nega Signs Layer");
        ASSERT_NE(normal, nullptr) << c.what;
        ASSERT_NE(nega, nullptr) << c.what;
        EXPECT_EQ(normal->isVisible(), !c.nega) << c.what;
        EXPECT_EQ(nega->isVisible(), c.nega) << c.what;
    }
    // The last case leaves the Nega flag on, so it is set back.
    data().isNega = false;
}

} // namespace
} // namespace stagetest
