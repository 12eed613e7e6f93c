#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/text/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/core/Node.h"
#include "menus/StageSelectBlock.h"

// One page of the stage select: a world's title and its eight stages as two
// rows of four blocks. Touching an open block picks that stage and starts the
// way out to the stage scene.
class StageSelectWorldLayer final : public eng::Node {
public:
    static constexpr int kBlockTagBase = 8875;  // a block's tag is its stage number + this
    static constexpr float kPickToStage = 0.65f;

    static eng::RefPtr<StageSelectWorldLayer> create();
    bool init() override;
    // Fills the page for world 1..6 of the set DataManager::isNega names.
    void initWorld(int world);

    // The page title of world 1..6 in the set DataManager::isNega names.
    static std::string getWorldTitle(int world);

    // The blocks' activation: `item` carries the stage number as its tag. A
    // stage the game cannot play shows a message box instead, and the page
    // stays.
    void selectStage(eng::MenuItem* item);

    // fromLeft: enter from the left edge, else from the right.
    void animateComponentsIn(bool fromLeft);
    // Only `toRight` counts: leave to the right, else to the left.
    void animateComponentsOut(bool unused, bool toRight);

    eng::RefPtr<eng::Label> titleLabel;
    std::vector<eng::RefPtr<StageSelectBlock>> blocks;
    eng::RefPtr<eng::Menu> menu;
    int world = 0;

private:
    void addBlock(int row, int column);
    // Moves a block and its item together.
    static void moveBlock(StageSelectBlock& block, const std::function<eng::RefPtr<eng::FiniteTimeAction>()>& make);

    bool stagePicked_ = false;
};
