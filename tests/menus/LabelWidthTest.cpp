/*
 * Opens menu screens in various states and measures the labels they show. The fixture walks the
 * node tree of the running scene, takes the width of the visible labels in world space and holds
 * it against a limit; the tests differ in how they bring a screen into the wanted state. That
 * state goes into the shared DataManager before the scene is created, then the motions run, then
 * the tree is read. The message box test goes its own way and compares the rectangles of text,
 * panel and button with one another.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"
#include "ui/GenericMessageBox.h"

namespace {

using menutest::MenuTest;

// Our font is wider than the sizes of the layout assume: every text of the
// menus, in every state a screen can show, must stay narrower than the
// visible area (the world titles and headings keep a margin at both sides).
class LabelWidthTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Most screens here are opened without passing through the title, which reads the store
        // itself when it is built, so the data is loaded up front.
        data().loadData();
    }

    struct Wide {
        std::string text;
        float width;
    };

    // Every shown label under `node`, with its width on screen.
    static void collect(eng::Node& node, std::vector<Wide>& out) {
        // A hidden node ends the walk for its whole subtree, so a visible label under a hidden
        // parent is not measured.
        if (!node.isVisible()) return;
        if (auto* label = dynamic_cast<eng::Label*>(&node)) {
            const eng::Size size = label->getContentSize();
            // The content size is in the label's own units. Taking the box through the world
            // transform counts the scale of the label and its parents: a label 1000 wide under a
            // scale of 0.5 is recorded as 500.
            const eng::Rect box = label->getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
            out.push_back({label->getString(), box.size.width});
        }
        for (const eng::RefPtr<eng::Node>& child : node.getChildren()) collect(*child, out);
    }

    // Lets the motions settle `settle` seconds, then checks every label of the running scene.
    void expectEveryLabelFits(const std::string& what, float limit, float settle = 2.0f) {
        seconds(settle);
        std::vector<Wide> labels;
        collect(*director().getRunningScene(), labels);
        // Without this check a scene that shows no label would pass, as the loop below would have
        // nothing to compare.
        EXPECT_FALSE(labels.empty()) << what;
        for (const Wide& label : labels) {
            // Only the width is compared, not the position, so a label resting off screen must fit
            // as well.
            EXPECT_LE(label.width, limit) << what << ": \"" << label.text << "\" is " << label.width << " wide";
        }
    }

    static float visibleWidth() { return director().getVisibleSize().width; }
};

TEST_F(LabelWidthTest, EveryWorldTitleFitsWithItsMargin) {
    for (const bool nega : {false, true}) {
        for (int world = 0; world < DataManager::kWorldCount; ++world) {
            // Both values are set before createScene(), which builds the page from them. With a
            // visible width of 2272 the limit is 2272 - 120 = 2152.
            data().isNega = nega;
            data().currentWorld = world;
            show<StageSelect>(StageSelect::createScene());
            expectEveryLabelFits(std::string(nega ? "Nega" : "normal") + " world " + std::to_string(world + 1),
                                 visibleWidth() - 2 * 60.0f);
        }
    }
}

TEST_F(LabelWidthTest, MenuScreensInEveryState) {
    // The lambdas capture nothing and can still call show, tap, seconds and data, because these
    // are static members of the fixture.
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"title", [] { show<Title>(Title::createScene()); }},
        {"title with the Nega world locked box",
         [] {
             Title* title = show<Title>(Title::createScene());
             // tap() aims at the centre the item has at that moment, so the entry motion has to
             // bring it to its place first.
             seconds(1.5f);
             tap(*title->negaItem);
         }},
        {"general options, all on",
         [] {
             // The cases share one DataManager, so all three switches are set here and in the next
             // case instead of relying on what an earlier case left.
             data().soundOn = 1;
             data().musicOn = 1;
             data().lowEfx = 0;
             show<GeneralOption>(GeneralOption::createScene());
         }},
        {"general options, all off",
         [] {
             data().soundOn = 0;
             data().musicOn = 0;
             data().lowEfx = 1;
             show<GeneralOption>(GeneralOption::createScene());
         }},
        {"general options with the reset box",
         [] {
             GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
             tap(*options->resetItem);
         }},
        {"control options", [] { show<ControlOption>(ControlOption::createScene()); }},
        {"character select, gallery",
         [] {
             CharacterSelect* select = show<CharacterSelect>(CharacterSelect::createScene());
             tap(*select->galleryViewItem);
         }},
    };
    for (const Case& c : cases) {
        c.open();
        expectEveryLabelFits(c.what, visibleWidth());
    }
}

// Names and biographies differ in length: each character in turn under the frame.
TEST_F(LabelWidthTest, EveryCharacterDetail) {
    setTotals(96, 96, 96, 96);
    CharacterSelect* select = show<CharacterSelect>(CharacterSelect::createScene());
    for (int k = 0; k < DataManager::kCharacterCount; ++k) {
        // One character takes 150 units of the scroller, so k = 3 needs an offset of -450. The
        // scene stays open through the loop, and a settling time of 0.1 s gives the new offset a
        // few frames to take effect.
        select->scroller->setContentOffset(eng::Vec2(-150.0f * static_cast<float>(k), 0));
        expectEveryLabelFits("character " + std::to_string(k), visibleWidth(), 0.1f);
    }
}

// The longest message of the game stays inside its box, clear of the buttons.
TEST_F(LabelWidthTest, MessagesStayInsideTheirBox) {
    // The last message has no line break of its own, so the box itself has to keep it within the
    // panel.
    const std::vector<std::string> messages = {
        "Clear 10 Stages to\nUnlock Nega World",
        "<:r>All data will be reset.</r>\n\nConfirm?",
        "Thank you for playing!\n\nTry to unlock all the\ncharacters by getting\nall gems and trophies\nand beating the\n"
        "medal times!\n\nRate this game in the store!",
        "A MESSAGE FAR TOO LONG FOR ANY BOX OF OURS TO HOLD ON ONE LINE",
    };
    // The title serves as a running scene to hang the boxes on; its own labels are not looked at
    // here.
    show<Title>(Title::createScene());
    for (const std::string& message : messages) {
        // This reference keeps the box alive past removeFromParent() until the end of the round.
        eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
        ASSERT_TRUE(box);
        box->fullInit(message, nullptr, nullptr, true, true);
        director().getRunningScene()->addChild(box, 99999);
        box->show();
        seconds(0.5f);
        // Text, panel and button each have their own coordinates, so all three rectangles are
        // brought into world space before they are compared.
        const eng::Size text = box->messageLabel->getContentSize();
        const eng::Rect label =
            box->messageLabel->getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, text.width, text.height));
        const eng::Size panel = box->background->getContentSize();
        const eng::Rect inside =
            box->background->getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, panel.width, panel.height));
        const eng::Rect buttons = box->okButton->getNodeToWorldTransform().applyToRect(
            eng::Rect(eng::Vec2(0, 0), box->okButton->getContentSize()));
        EXPECT_GE(label.getMinX(), inside.getMinX()) << message;
        EXPECT_LE(label.getMaxX(), inside.getMaxX()) << message;
        EXPECT_LE(label.getMaxY(), inside.getMaxY()) << message;
        // Y grows upwards: the lower edge of the text must not be below the upper edge of the
        // button. This takes the place of a check against the panel's lower edge.
        EXPECT_GE(label.getMinY(), buttons.getMaxY()) << message;
        box->removeFromParent();
    }
}

} // namespace
