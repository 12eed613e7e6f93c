#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "engine/core/Scene.h"

// A menu item that writes what happens to it into a shared journal:
// "A+" selected, "A-" unselected, "A!" its callback ran.
class JournalItem : public eng::MenuItem {
public:
    bool init(std::string name, std::vector<std::string>* journal, eng::Rect box) {
        if (!eng::MenuItem::init([this](eng::MenuItem*) { write("!"); })) return false;
        name_ = std::move(name);
        journal_ = journal;
        setAnchorPoint(eng::Vec2(0, 0));
        setPosition(box.origin);
        setContentSize(box.size);
        return true;
    }
    void selected() override {
        eng::MenuItem::selected();
        write("+");
    }
    void unselected() override {
        eng::MenuItem::unselected();
        write("-");
    }

private:
    void write(const char* what) { journal_->push_back(name_ + what); }
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

// A running scene under a fresh director, for feeding touches through the
// same entry points the platform loop uses.
class SceneFixture {
public:
    SceneFixture() {
        eng::Director::purgeDirector();
        director()->setDesignResolutionSize(2272, 1280);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }
    ~SceneFixture() { eng::Director::purgeDirector(); }

    static eng::Director* director() { return &eng::Director::getInstance(); }
    static void down(int id, float x, float y) { director()->handleTouchBegan(id, eng::Vec2(x, y)); }
    static void move(int id, float x, float y) { director()->handleTouchMoved(id, eng::Vec2(x, y)); }
    static void up(int id, float x, float y) { director()->handleTouchEnded(id, eng::Vec2(x, y)); }
    static void cancel(int id, float x, float y) { director()->handleTouchCancelled(id, eng::Vec2(x, y)); }

    eng::RefPtr<eng::Scene> scene;
};

// Joins a journal into one line, "A+ A- A!", for readable comparisons.
inline std::string joined(const std::vector<std::string>& journal) {
    std::string out;
    for (const std::string& entry : journal) {
        if (!out.empty()) out += ' ';
        out += entry;
    }
    return out;
}
