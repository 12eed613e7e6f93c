#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

// Per-frame and timed callbacks. Everything runs in the order it was
// scheduled. A callback of a node runs only while the node is in a running
// scene and not paused (Node::isActive()); a callback without a target always
// runs. Callbacks scheduled during an update first run in the next frame;
// unscheduling (also from inside the callback itself) takes effect at once.
class Scheduler final {
public:
    static constexpr int kRepeatForever = -1;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Node::update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls `callback` every `interval` seconds (0 = every frame), first after
    // `delay` (or after the first interval when delay is 0), then `repeat`
    // more times (kRepeatForever = until unscheduled). The argument is the
    // time since the previous call. At most one call per frame; the time past
    // each interval is carried over so the rate stays right. Scheduling a key
    // that is already scheduled for the target replaces it.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, int repeat = kRepeatForever, float delay = 0.0f);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Named callbacks and the per-frame update of the target.
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    void update(float dt);

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        bool isNodeUpdate = false;
        std::function<void(float)> callback;
        float interval = 0.0f;
        int repeatsLeft = kRepeatForever;
        float delay = 0.0f;
        float elapsed = 0.0f;
        float sinceLastCall = 0.0f;
        bool waitingForDelay = false;
        bool removed = false;
    };

    Timer* find(const Node* target, const std::string& key, bool isNodeUpdate) const;
    void remove(Timer& timer);
    void purgeRemoved();
    void runTimer(Timer& timer, float dt);
    bool isDue(Timer& timer, float dt);

    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

} // namespace eng
