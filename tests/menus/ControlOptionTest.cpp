/*
 * Checks the screen where a player picks the size and position of the touch controls. A test puts
 * the two settings into memory and opens the screen, which lays out preview strips, markers and
 * captions from them. Tapping a button stores its tag as the new setting and lays everything out
 * again with one click sound. The expected places follow from a scale s, with strips 256 * s wide,
 * and a distance d by which they move in from the screen edges.
 */
#include "menus/ControlOption.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

class ControlOptionTest : public menutest::MenuTest {
protected:
    ControlOption* open(int size = 1, int pos = 1) {
        data().loadData();
        // Set after loading, which would overwrite them, and before the screen is created, which
        // lays itself out from them.
        data().controllerSize = size;
        data().controllerPos = pos;
        ControlOption* options = show<ControlOption>(ControlOption::createScene());
        frames(1);
        return options;
    }
    static eng::MenuItemLabel& sizeButton(ControlOption& o, const std::string& caption) {
        for (auto& item : o.sizeItems) {
            if (item->getString() == caption) return *item;
        }
        // The result is a reference and cannot be null, so a missing caption throws, which gtest
        // reports as a failure of the test.
        throw std::runtime_error("no size button " + caption);
    }
    static eng::MenuItemLabel& positionButton(ControlOption& o, const std::string& caption) {
        for (auto& item : o.positionItems) {
            if (item->getString() == caption) return *item;
        }
        throw std::runtime_error("no position button " + caption);
    }
    // A strip's covered x range in screen space.
    static std::pair<float, float> spanX(eng::Node& strip) {
        const eng::Rect box = strip.getBoundingBox();
        return {box.getMinX(), box.getMaxX()};
    }
};

TEST_F(ControlOptionTest, ButtonsCarryTheValuesTheyStore) {
    ControlOption* o = open();
    // The stored number is the button's tag and not its place in the row: m is third from the left
    // but stores 1.
    const std::pair<const char*, int> sizes[] = {{"xs", 5}, {"s", 4}, {"m", 1}, {"l", 2}, {"xl", 3}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(o->sizeItems[i]->getString(), sizes[i].first);
        EXPECT_EQ(o->sizeItems[i]->getTag(), sizes[i].second);
        // Five buttons 200 apart around the middle: xs stands at 736, m at 1136 and xl at 1536.
        EXPECT_EQ(o->sizeItems[i]->getPosition(), eng::Vec2(1136 - 400 + 200.0f * i, 640)) << i;
    }
    const std::pair<const char*, int> positions[] = {{"D", 4}, {"C", 3}, {"B", 2}, {"A", 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o->positionItems[i]->getString(), positions[i].first);
        EXPECT_EQ(o->positionItems[i]->getTag(), positions[i].second);
    }
    // The list runs from D to A but the screen reads from A to D, with A leftmost at 836 and D
    // rightmost at 1436.
    EXPECT_EQ(positionButton(*o, "A").getPosition(), eng::Vec2(1136 - 300, 340));
    EXPECT_EQ(positionButton(*o, "D").getPosition(), eng::Vec2(1136 + 300, 340));
}

TEST_F(ControlOptionTest, DefaultsPutTheMarkersUnderMAndAAndTheStripsAsInTheStage) {
    ControlOption* o = open();
    EXPECT_EQ(o->sizeMarker->getPosition(), sizeButton(*o, "m").getPosition());
    EXPECT_EQ(o->positionMarker->getPosition(), positionButton(*o, "A").getPosition());
    // At scale 1 and distance 0 each strip is 256 wide. Left and right stand side by side from the
    // left edge, and jump ends at the right edge, 2272 - 256 = 2016 to 2272.
    EXPECT_EQ(spanX(*o->leftButton), std::make_pair(0.0f, 256.0f));
    EXPECT_EQ(spanX(*o->rightButton), std::make_pair(256.0f, 512.0f));
    EXPECT_EQ(spanX(*o->jumpButton), std::make_pair(2016.0f, 2272.0f));
    EXPECT_FLOAT_EQ(o->jumpButton->getBoundingBox().size.height, 1280 - 145);
    // Each image is centred in its strip, 256 / 2 = 128 from the strip's edge.
    EXPECT_EQ(o->leftButtonImage->getPosition(), eng::Vec2(128, 128));
    EXPECT_EQ(o->jumpButtonImage->getPosition(), eng::Vec2(2144, 128));
    EXPECT_EQ(o->leftButtonImage->getOpacity(), 75);
    EXPECT_FLOAT_EQ(o->rightButtonImage->getRotation(), 180);
    EXPECT_FLOAT_EQ(o->jumpButtonImage->getRotation(), 90);
    EXPECT_EQ(o->leftButton->getOpacity(), 25);
    // Captions upright in the middle of each strip, 625 above the bottom.
    EXPECT_EQ(o->tapAreaLabels[0]->getPosition(), eng::Vec2(128, 625));
    EXPECT_EQ(o->tapAreaLabels[1]->getPosition(), eng::Vec2(384, 625));
    EXPECT_EQ(o->tapAreaLabels[2]->getPosition(), eng::Vec2(2144, 625));
    EXPECT_FLOAT_EQ(o->tapAreaLabels[0]->getRotation(), -90);
}

TEST_F(ControlOptionTest, PressesStoreAndReLayWithAClickEachIncludingTheFirst) {
    ControlOption* o = open();
    // Every click count below is therefore one more than the number of taps.
    EXPECT_EQ(clicks(), 1) << "the first lay-out clicks";
    tap(sizeButton(*o, "xs"));
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(data().controllerSize, 5);
    EXPECT_EQ(storeOnDisk().getIntegerForKey("controllerSize.dat", -1), 5);
    // xs has scale 0.6, so the strip becomes 153.6 wide.
    EXPECT_FLOAT_EQ(o->leftButton->getBoundingBox().size.width, 0.6f * 256);
    EXPECT_FLOAT_EQ(o->leftButtonImage->getScale(), 0.6f);
    EXPECT_EQ(o->sizeMarker->getPosition(), sizeButton(*o, "xs").getPosition());

    // Read after the size change, so the differences below come from the position alone. D moves
    // the strips 300 inward: the left one to the right, the jump one to the left.
    const float leftBefore = o->leftButton->getPositionX();
    const float jumpBefore = o->jumpButton->getPositionX();
    tap(positionButton(*o, "D"));
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(storeOnDisk().getIntegerForKey("controllerPos.dat", -1), 4);
    EXPECT_FLOAT_EQ(o->leftButton->getPositionX(), leftBefore + 300);
    EXPECT_FLOAT_EQ(o->jumpButton->getPositionX(), jumpBefore - 300);
    EXPECT_EQ(o->positionMarker->getPosition(), positionButton(*o, "D").getPosition());

    tap(positionButton(*o, "D"));
    EXPECT_EQ(clicks(), 4) << "the chosen button stores and clicks again";
}

TEST_F(ControlOptionTest, AStoredSizeOutsideTheChoicesShowsScaleOneUntilRepaired) {
    ControlOption* o = open(0, 1);
    // No button carries the tag 0, so the marker has no button to go to and stands at the origin.
    EXPECT_EQ(o->sizeMarker->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(o->leftButtonImage->getScale(), 1.0f);
    EXPECT_EQ(spanX(*o->rightButton), std::make_pair(256.0f, 512.0f));
    tap(sizeButton(*o, "l"));
    EXPECT_EQ(data().controllerSize, 2);
    EXPECT_EQ(o->sizeMarker->getPosition(), sizeButton(*o, "l").getPosition());
    EXPECT_FLOAT_EQ(o->leftButtonImage->getScale(), 1.25f);
}

// With s 1.5 and d 300 the right strip lies over "xs"; the press still reaches the button.
TEST_F(ControlOptionTest, PreviewStripsTakeNoTouches) {
    ControlOption* o = open(3, 4);
    // At 1.5 a strip is 384 wide. Left covers 300 to 684 and right 684 to 1068, which takes in xs
    // at 736. Jump ends at 2272 - 300 = 1972 and starts at 1588.
    EXPECT_EQ(spanX(*o->rightButton), std::make_pair(684.0f, 1068.0f));
    EXPECT_EQ(spanX(*o->jumpButton), std::make_pair(1588.0f, 1972.0f));
    tap(sizeButton(*o, "xs"));
    EXPECT_EQ(data().controllerSize, 5);
    EXPECT_FALSE(o->rightButton->isEnabled());
}

TEST_F(ControlOptionTest, BackSavesNothingMoreAndIgnoresLaterPresses) {
    ControlOption* o = open();
    tap(sizeButton(*o, "xl"));
    tap(*o->backItem);
    tap(sizeButton(*o, "s"));
    // The press on s came after back and is ignored, so xl's 3 stays in memory and on disk.
    EXPECT_EQ(data().controllerSize, 3);
    EXPECT_EQ(storeOnDisk().getIntegerForKey("controllerSize.dat", -1), 3);
    // One click each for the first lay-out, xl and back; the ignored press adds none.
    EXPECT_EQ(clicks(), 3);
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

} // namespace
