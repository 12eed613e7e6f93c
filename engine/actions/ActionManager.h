#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

// Steps every running action once per frame, target by target in the order
// the targets first got an action, and each target's actions in the order
// they were added. Targets are held only while their actions step (a node
// that dies drops its actions from its destructor), so an action may remove
// its own node safely. Actions added during a step first run in the next
// frame; actions removed during a step are stopped at once and skipped.
// A target's actions advance only while the node is in a running scene and
// not paused (Node::isActive()).
//
// A target keeps its place, and the room for its actions, until the node
// goes away (forgetTarget): a node whose actions end and start again, like a
// puppet changing pose or a pooled effect sprite, costs no allocation.
class ActionManager final {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. Refused (nullptr) for a null action or
    // target, or for an action already running somewhere.
    Action* addAction(const RefPtr<Action>& action, Node* target);
    void removeAction(Action* action, const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Stops and drops the target's actions and forgets the node (it is going away).
    void forgetTarget(const Node* target);
    void removeAll();

    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    int getNumberOfRunningActions() const;

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;
        std::uint64_t addedInUpdate = 0;
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
    };

    Entry* findEntry(const Node* target) const;
    void removeSlot(Entry& entry, std::size_t index, bool stopAction);
    void stepEntry(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    std::uint64_t updateSerial_ = 0;
    bool updating_ = false;
};

} // namespace eng
