/*
 * Keeps one entry per target with a list of action slots, and index_ finds the entry for a node.
 * While update() runs, removing an action only empties its slot, and forgetting a target only
 * clears the entry's node pointer, so the loops can go on by index. compact() then drops the empty
 * slots and the forgotten entries. Entries sit behind unique_ptr, so a reference to one stays
 * valid when a new target makes the vector grow.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAll();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    const auto found = index_.find(target);
    return found == index_.end() ? nullptr : found->second;
}

Action* ActionManager::addAction(const RefPtr<Action>& action, Node* target) {
    if (!action || !target) {
        return nullptr;
    }
    // An action holds the state of a single run, so a second start would overwrite the target and
    // progress of the first.
    if (action->isRunning()) {
        log("ActionManager: action is already running on a node; not started again");
        return nullptr;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        index_[target] = entry;
    }
    // The serial marks an action added during an update so that stepEntry() skips it until the
    // next one. Outside an update 0 is used, which matches no running update because the first has
    // serial 1.
    entry->slots.push_back(Slot{action, updating_ ? updateSerial_ : 0});
    action->startWithTarget(target);
    return action.get();
}

// While an update runs the slot is only emptied, so indices stay valid; the
// hole is closed afterwards.
void ActionManager::removeSlot(Entry& entry, std::size_t index, bool stopAction) {
    // Taken out of the slot first, so the manager no longer lists the action when stop() runs, and
    // the local reference keeps it alive until then.
    RefPtr<Action> action = std::move(entry.slots[index].action);
    if (!updating_) {
        entry.slots.erase(entry.slots.begin() + std::ptrdiff_t(index));
    }
    if (action && stopAction && action->isRunning()) {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action, const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry || !action) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action.get() == action) {
            removeSlot(*entry, i, true);
            return;
        }
    }
}

// Removes just the first match in the order of adding; removeAllActionsByTag() takes the rest as
// well.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        const Slot& slot = entry->slots[i];
        if (slot.action && slot.action->getTag() == tag) {
            removeSlot(*entry, i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // Walks backwards so that erasing a slot does not shift the ones still to be visited.
    for (std::size_t i = entry->slots.size(); i-- > 0;) {
        // Stopping an action can remove further slots, which may leave i past the end.
        if (i >= entry->slots.size()) {
            continue;
        }
        const Slot& slot = entry->slots[i];
        if (slot.action && slot.action->getTag() == tag) {
            removeSlot(*entry, i, true);
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = entry->slots.size(); i-- > 0;) {
        if (i < entry->slots.size()) {
            removeSlot(*entry, i, true);
        }
    }
}

void ActionManager::forgetTarget(const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // Dropped from the index before anything is stopped, so a lookup of this node made from a
    // stop() finds nothing.
    index_.erase(target);
    // Ends a stepEntry() loop in progress and lets compact() delete the entry. Outside an update
    // the emptied entry stays until the next update() has run.
    entry->target = nullptr;
    for (std::size_t i = entry->slots.size(); i-- > 0;) {
        if (i < entry->slots.size()) {
            removeSlot(*entry, i, true);
        }
    }
}

void ActionManager::removeAll() {
    // Stopping may release nodes whose destructors call back in here, so take
    // everything out of the manager first.
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    index_.clear();
    for (const std::unique_ptr<Entry>& entry : entries) {
        for (Slot& slot : entry->slots) {
            if (slot.action && slot.action->isRunning()) {
                slot.action->stop();
            }
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) {
        return nullptr;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            return slot.action.get();
        }
    }
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    // Emptied slots are left out, since they remain in the list until an update ends.
    return int(std::count_if(entry->slots.begin(), entry->slots.end(),
                             [](const Slot& slot) { return slot.action != nullptr; }));
}

int ActionManager::getNumberOfRunningActions() const {
    int count = 0;
    for (const auto& [target, entry] : index_) {
        count += getNumberOfRunningActionsInTarget(target);
    }
    return count;
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    // Keeps the node alive even if one of its actions removes it.
    const RefPtr<Node> keepTarget = retainRef(entry.target);
    // Actions appended while stepping lie beyond this count.
    const std::size_t count = entry.slots.size();
    for (std::size_t i = 0; i < count && entry.target; ++i) {
        if (!entry.slots[i].action || entry.slots[i].addedInUpdate == updateSerial_) {
            continue;
        }
        // A copy, because step() may empty this slot or make the slot array reallocate.
        const RefPtr<Action> action = entry.slots[i].action;
        action->step(dt);
        // The slot is compared again since the action may have been removed during its own step;
        // it is then already stopped.
        if (entry.slots[i].action == action && action->isDone()) {
            removeSlot(entry, i, true);
        }
    }
}

void ActionManager::update(float dt) {
    ++updateSerial_;
    updating_ = true;
    // Counted up front, so targets that get their first action during this update wait for the
    // next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.target && entry.target->isActive()) {
            stepEntry(entry, dt);
        }
    }
    updating_ = false;
    compact();
}

// Only forgotten targets leave; a live target with no actions stays, so its
// next action needs neither a new entry nor a new slot array.
void ActionManager::compact() {
    for (const std::unique_ptr<Entry>& entry : entries_) {
        std::erase_if(entry->slots, [](const Slot& slot) { return !slot.action; });
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !entry->target; });
}

} // namespace eng
