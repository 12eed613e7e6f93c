#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace coretest {

// Every test starts with a fresh director running an empty scene at the
// game's design size, and leaves nothing behind.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::purgeDirector();
        director().setDesignResolutionSize(2272.0f, 1280.0f);
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        scene.reset();
        eng::Director::purgeDirector();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }

    // Runs `frames` frames of `dt` seconds each.
    static void runFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            director().stepFrame(dt);
        }
    }

    // A plain node already on stage.
    eng::RefPtr<eng::Node> addNode() {
        eng::RefPtr<eng::Node> node = eng::Node::create();
        scene->addChild(node);
        return node;
    }

    eng::RefPtr<eng::Scene> scene;
};

} // namespace coretest
