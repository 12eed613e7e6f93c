/*
 * Drives the character select screen through its buttons and through touches on the scrolling row,
 * and checks what is shown against what is stored. A test first loads the data, sets totals,
 * selection or character states in memory, and only then opens the screen, which reads them as it
 * is built. Characters stand 150 units apart, so the row's offset divided by -150 gives the index
 * of the one in the middle. Later checks cover locked characters, the requirement labels, the
 * gallery grid and the way back to the title.
 */
#include "menus/CharacterSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

// A figure counts as greyed when its head has this colour.
constexpr eng::Color3B kDisabledPart{25, 25, 25};

class CharacterSelectTest : public menutest::MenuTest {
protected:
    CharacterSelect* open() {
        data().loadData();
        return openWithoutLoading();
    }
    // Keeps the values a test has set since its own loadData(). Going through open() would load
    // again after them.
    CharacterSelect* openWithoutLoading() {
        CharacterSelect* select = show<CharacterSelect>(CharacterSelect::createScene());
        frames(1);
        return select;
    }
    static bool greyed(const Player& figure) { return figure.head->getColor() == kDisabledPart; }

    // A finger on the row, moved by `steps` (one per frame), then lifted
    // without a last flick.
    void drag(const std::vector<float>& steps) {
        // Starts at the height of the row, 640 - 290 = 350. The member select must already point
        // to the open screen, since the loop reads its index after each frame.
        eng::Vec2 at(1136, 350);
        director().handleTouchBegan(7, at);
        for (float step : steps) {
            at.x += step;
            director().handleTouchMoved(7, at);
            frames(1);
            shownWhileDragging.push_back(select->currentIndex);
        }
        // The last move is only half a unit, so the finger is almost still when it lifts and the
        // row settles instead of being flung on.
        director().handleTouchMoved(7, at + eng::Vec2(0.5f, 0));
        director().handleTouchEnded(7, at + eng::Vec2(0.5f, 0));
    }

    CharacterSelect* select = nullptr;
    // Each drag appends here and nothing clears it, so a test that compares the list makes one
    // drag only.
    std::vector<int> shownWhileDragging;
};

TEST_F(CharacterSelectTest, OpensOnTheStoredCharacterAndSavesItAgain) {
    data().loadData();
    setTotals(0, 0, 8, 0);  // Air Stewardess needs 8 all-gem stages
    data().selectedChar = 7;
    data().saveData();
    data().controllerPos = 4;  // in memory only: a settings save writes it
    select = openWithoutLoading();
    // The offset is negative because the row moves left to bring later characters to the middle:
    // character 7 gives -1050.
    EXPECT_EQ(select->scroller->getContentOffset(), eng::Vec2(-150 * 7, 0));
    EXPECT_EQ(select->currentIndex, 7);
    EXPECT_EQ(select->nameLabel->getString(), "Air Stewardess");
    EXPECT_EQ(select->descLabel->getString(), data().getCharData(7).description);
    ASSERT_TRUE(select->detailFigure);
    EXPECT_EQ(select->detailFigure->characterNumber, 7);
    EXPECT_EQ(select->detailFigure->getPosition(), eng::Vec2(1136 - 50, 640 + 295));
    EXPECT_FALSE(greyed(*select->detailFigure));
    // The 4 was set after the test's own save, so it can have reached the disk only through a save
    // made while opening.
    EXPECT_EQ(storeOnDisk().getIntegerForKey("controllerPos.dat", -1), 4);
    EXPECT_EQ(data().selectedChar, 7);
}

TEST_F(CharacterSelectTest, RowOfFiftyWithGreyedLockedAndNewTags) {
    data().loadData();
    setTotals(4, 0, 0, 0);
    data().charState[1] = DataManager::kCharacterNew;
    select = openWithoutLoading();
    for (int k = 0; k < 50; ++k) {
        const Player& figure = *select->figures[static_cast<std::size_t>(k)];
        EXPECT_EQ(figure.characterNumber, k);
        // Positions are within the row's content, so they hold wherever the row is scrolled to.
        EXPECT_EQ(figure.getPosition(), eng::Vec2(1136 + 150 * k, 640 - 290));
        EXPECT_EQ(greyed(figure), !data().isConditionMetFor(k)) << k;
    }
    EXPECT_FALSE(greyed(*select->figures[1])) << "4 clears open Soldier Man";
    auto newTags = [&](int k) {
        int count = 0;
        for (const eng::RefPtr<eng::Node>& child : select->figures[static_cast<std::size_t>(k)]->getChildren()) {
            // The comparison adds 1 or 0, so a figure tagged twice would count 2 and fail.
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) count += label->getString() == "new";
        }
        return count;
    };
    EXPECT_EQ(newTags(1), 1);
    EXPECT_EQ(newTags(2), 0);
}

TEST_F(CharacterSelectTest, ADragShowsEveryCharacterItPassesOnAWholeMultiple) {
    data().loadData();
    // Full totals keep locks out of this test, since a locked character would be shown but not
    // stored.
    setTotals(96, 96, 96, 96);
    data().selectedChar = 3;
    select = openWithoutLoading();
    ASSERT_EQ(select->currentIndex, 3);
    // 75 units a frame: every second frame lands on a multiple of 150.
    drag(std::vector<float>(14, -75.0f));
    // The drag starts at -450, character 3. The first frame reaches -525, which is no multiple of
    // 150, so 3 stays; the second reaches -600 and shows 4. The fourteenth reaches -1500 and shows
    // 10.
    EXPECT_EQ(shownWhileDragging, (std::vector<int>{3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10}));
    seconds(0.3f);
    // The half unit at the end of the drag leaves the row just off -1500. The 0.3 s let it settle
    // on the exact multiple before the selection is checked.
    EXPECT_EQ(select->scroller->getContentOffset().x, -1500.0f);
    EXPECT_EQ(select->currentIndex, 10);
    EXPECT_EQ(data().selectedChar, 10);
    EXPECT_EQ(storeOnDisk().getIntegerForKey("conSelection.dat", -1), 10);
}

TEST_F(CharacterSelectTest, MultiplesSkippedBetweenTwoFramesAreNotShown) {
    data().loadData();
    setTotals(96, 96, 96, 96);
    select = openWithoutLoading();
    drag({-100.0f, -100.0f, -100.0f, -100.0f});
    // The offsets are -100, -200, -300 and -400. Only -300 is a multiple of 150, so character 2
    // appears there and stays, while 1 at -150 is jumped over and never shown.
    EXPECT_EQ(shownWhileDragging, (std::vector<int>{0, 0, 2, 2}));
}

TEST_F(CharacterSelectTest, ALockedCharacterKeepsThePreviousSelection) {
    select = open();
    ASSERT_EQ(data().selectedChar, 0);
    // One step of exactly 150 lands on character 1, which needs 4 clears and is locked in a fresh
    // store.
    drag({-150.0f});
    seconds(0.3f);
    ASSERT_EQ(select->currentIndex, 1);
    EXPECT_EQ(select->nameLabel->getString(), "???");
    EXPECT_EQ(select->descLabel->getString(), "??? ???? ???");
    EXPECT_TRUE(greyed(*select->detailFigure));
    EXPECT_EQ(data().selectedChar, 0);
    EXPECT_EQ(select->reqLabels[0]->getString(), "04");
    EXPECT_EQ(select->reqLabels[0]->getColor(), CharacterSelect::kReqUnmet);
    // The first label asks for 4 clears against a total of 0, so it is unmet. The second asks for
    // nothing and gets the neutral colour.
    EXPECT_EQ(select->reqLabels[1]->getColor(), CharacterSelect::kReqNone);
}

TEST_F(CharacterSelectTest, AStoredSelectionNoLongerMetOpensOnItUnchanged) {
    data().loadData();
    // The totals are left as loaded and do not open character 9. The screen must still show it,
    // masked, without falling back to another character or rewriting the stored choice.
    data().selectedChar = 9;
    data().saveData();
    select = openWithoutLoading();
    EXPECT_EQ(select->currentIndex, 9);
    EXPECT_EQ(select->nameLabel->getString(), "???");
    EXPECT_EQ(data().selectedChar, 9);
}

TEST_F(CharacterSelectTest, RequirementTintsAgainstTheTotals) {
    data().loadData();
    setTotals(9, 6, 2, 0);
    select = openWithoutLoading();
    // Against totals of 9, 6, 2 and 0, the first two are met (9 over 8, and 6 equal to 6 is
    // enough) and the last two are not (2 and 0 under 6).
    select->updateReqMedalCounts(8, 6, 6, 6);
    const char* texts[] = {"08", "06", "06", "06"};
    const eng::Color3B tints[] = {{195, 255, 195}, {195, 255, 195}, {255, 205, 55}, {255, 205, 55}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(select->reqLabels[i]->getString(), texts[i]);
        EXPECT_EQ(select->reqLabels[i]->getColor(), tints[i]);
    }
    // A requirement of 0 means none and gets the dark tint whatever the total. The totals row must
    // not change with these calls.
    select->updateReqMedalCounts(0, 96, 4, 6);
    EXPECT_EQ(select->reqLabels[0]->getString(), "00");
    EXPECT_EQ(select->reqLabels[0]->getColor(), eng::Color3B(25, 25, 25));
    EXPECT_EQ(select->reqLabels[1]->getString(), "96");
    EXPECT_EQ(select->reqLabels[2]->getString(), "04");
    EXPECT_EQ(select->totalsRow.totalLabels[0]->getString(), "09/96");
    EXPECT_EQ(select->totalsRow.totalLabels[3]->getString(), "00/96");
}

TEST_F(CharacterSelectTest, GalleryGridAndTheWayBackToTheSameCharacter) {
    data().loadData();
    setTotals(96, 96, 96, 96);
    data().selectedChar = 12;
    select = openWithoutLoading();
    const float x = select->scroller->getContentOffset().x;
    tap(*select->galleryViewItem);
    EXPECT_TRUE(select->selectionViewItem->isVisible());
    EXPECT_FALSE(select->galleryViewItem->isVisible());
    EXPECT_FALSE(select->selector->isVisible());
    EXPECT_FALSE(select->detailFigure->isVisible());
    EXPECT_FALSE(select->reqLabels[2]->isVisible());
    EXPECT_TRUE(select->totalsRow.bottomBar->isVisible());
    EXPECT_FALSE(select->scroller->isTouchEnabled());
    seconds(0.55f);
    // On screen: columns from C.x - 675, rows from C.y - 290 upward.
    for (int k : {0, 9, 12, 49}) {
        // The row stays scrolled to -1800 in the gallery, so that offset is added to get screen
        // positions. Character 12 is in column 2 and row 1: 1136 - 675 + 300 = 761 across and 350
        // + 150 = 500 up.
        const eng::Vec2 onScreen = select->figures[static_cast<std::size_t>(k)]->getPosition() + eng::Vec2(x, 0);
        EXPECT_EQ(onScreen, eng::Vec2(1136 - 675 + 150 * (k % 10), 640 - 290 + 150 * (k / 10))) << k;
    }
    drag({-150.0f, -150.0f});
    EXPECT_EQ(select->scroller->getContentOffset().x, x) << "no dragging in the gallery";

    tap(*select->selectionViewItem);
    seconds(0.55f);
    EXPECT_TRUE(select->scroller->isTouchEnabled());
    EXPECT_TRUE(select->detailFigure->isVisible());
    EXPECT_EQ(select->currentIndex, 12);
    // The figure is back in its place in the row, 150 * 12 = 1800 from the start.
    EXPECT_EQ(select->figures[12]->getPosition(), eng::Vec2(1136 + 1800, 640 - 290));
}

TEST_F(CharacterSelectTest, BackMarksNewCharactersSeenAndIgnoresLaterPresses) {
    data().loadData();
    setTotals(4, 0, 0, 0);
    data().charState[1] = DataManager::kCharacterNew;
    select = openWithoutLoading();
    EXPECT_EQ(data().charState[1], DataManager::kCharacterNew) << "seen only on leaving";
    tap(*select->galleryViewItem);
    tap(*select->selectionViewItem);
    EXPECT_EQ(clicks(), 0) << "view buttons play nothing";
    tap(*select->backItem);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(data().charState[1], DataManager::kCharacterSeen);
    tap(*select->galleryViewItem);
    EXPECT_TRUE(select->galleryViewItem->isVisible()) << "ignored during the way out";
    // The per-frame update must have stopped as soon as the screen is on its way out.
    EXPECT_FALSE(select->isScheduled("playerUpdate"));
    seconds(0.38f);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

} // namespace
