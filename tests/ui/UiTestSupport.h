#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/widgets/MenuItem.h"
#include "engine/core/Scene.h"
#include "progress/DataManager.h"
#include "tests/sound/RecordingSoundOutput.h"
#include "tests/text/SystemFont.h"

namespace uitest {

// The game's UI font when the generated assets hold it, else a system font;
// "" when neither is there.
inline std::string uiFont() {
    if (eng::FileUtils::getInstance().isFileExist("Cadenza.ttf")) return "Cadenza.ttf";
    return dejaVuSans();
}

// A running scene at the game's design size under a fresh director, a fresh
// DataManager (sound on) and a sound recorder. Touches go in through the
// director's entry points, as from the platform loop.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::LogSink::setEchoToStderr(false);
        DataManager::resetForTesting();
        eng::Director::purgeDirector();
        director().setDesignResolutionSize(2272, 1280);
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        eng::Director::purgeDirector();
        DataManager::resetForTesting();
        eng::LogSink::setEchoToStderr(true);
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(kFrame);
    }
    // The centre of an item in design units.
    static eng::Vec2 centreOf(eng::Node& node) {
        const eng::Size& size = node.getContentSize();
        return node.convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static void tap(eng::Node& node, int id = 1) {
        const eng::Vec2 at = centreOf(node);
        director().handleTouchBegan(id, at);
        director().handleTouchEnded(id, at);
    }

    eng::RefPtr<eng::Scene> scene;
    RecordedSound sound;
};

} // namespace uitest
