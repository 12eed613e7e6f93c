#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "progress/DataManager.h"

namespace objectstest {

constexpr float kFrame = 1.0f / 60.0f;
// The stage's fixed step, as the stage scene passes it to spinners.
constexpr float kStageStep = 0.0167f;

// A running scene with a stage layer in it, shifted like a camera would, a
// fixed random seed, a fresh DataManager and an empty log.
class ObjectsTest : public ::testing::Test {
protected:
    static constexpr float kLayerX = 50.0f;
    static constexpr float kLayerY = -20.0f;

    void SetUp() override {
        eng::Director::purgeDirector();
        DataManager::resetForTesting();
        director().setDesignResolutionSize(2272.0f, 1280.0f);
        scene = eng::Scene::create();
        layer = eng::Node::create();
        layer->setPosition(kLayerX, kLayerY);
        scene->addChild(layer, 1);
        director().runWithScene(scene);
        director().stepFrame(kFrame);
        srand48(1234);
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
    }

    void TearDown() override {
        layer.reset();
        scene.reset();
        eng::Director::purgeDirector();
        DataManager::resetForTesting();
        eng::LogSink::setEchoToStderr(true);
    }

    static eng::Director& director() { return eng::Director::getInstance(); }

    static void runFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director().stepFrame(dt);
    }

    // Frames of 1/60 s that cover `seconds` (rounded to the nearest frame).
    static void runFor(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A point given in the stage layer's space, as the world (screen) sees it.
    eng::Vec2 toWorld(eng::Vec2 inLayer) const { return layer->convertToWorldSpace(inLayer); }

    // Children of `parent` at z-order `z` made from no particular image: the
    // effects are counted by where they land.
    static int childrenAtZ(eng::Node& parent, int z) {
        int count = 0;
        for (const eng::RefPtr<eng::Node>& child : parent.getChildren()) count += child->getLocalZOrder() == z ? 1 : 0;
        return count;
    }

    static void useLowEffects(bool low) { DataManager::getInstance().lowEfx = low ? 1 : 0; }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Node> layer;
};

} // namespace objectstest
