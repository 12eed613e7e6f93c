#include "engine/core/Scheduler.h"

#include <utility>

#include "engine/core/Node.h"

namespace eng {

namespace {
// Frame times sum with rounding error; a timer this close to due is due.
constexpr float kDueTolerance = 1e-5f;
} // namespace

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key,
                                  bool isNodeUpdate) const {
    for (const std::unique_ptr<Timer>& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->isNodeUpdate == isNodeUpdate &&
            (isNodeUpdate || timer->key == key)) {
            return timer.get();
        }
    }
    return nullptr;
}

// A removed timer keeps its callback until the update loop is done with it,
// because the callback may be the one running right now.
void Scheduler::remove(Timer& timer) {
    timer.removed = true;
    if (!updating_) {
        purgeRemoved();
    }
}

// Dropping a callback can release the last reference to a node, whose
// destructor unschedules again: take the timers out of the list before they die.
void Scheduler::purgeRemoved() {
    std::vector<std::unique_ptr<Timer>> doomed;
    for (std::unique_ptr<Timer>& timer : timers_) {
        if (timer->removed) {
            doomed.push_back(std::move(timer));
        }
    }
    std::erase(timers_, nullptr);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || find(target, {}, true)) {
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->isNodeUpdate = true;
    timers_.push_back(std::move(timer));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Timer* timer = find(target, {}, true)) {
        remove(*timer);
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return find(target, {}, true) != nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key,
                         std::function<void(float)> callback, float interval, int repeat,
                         float delay) {
    if (!callback) {
        return;
    }
    unschedule(target, key);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval > 0.0f ? interval : 0.0f;
    timer->repeatsLeft = repeat < 0 ? kRepeatForever : repeat;
    timer->delay = delay > 0.0f ? delay : 0.0f;
    timer->waitingForDelay = timer->delay > 0.0f;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* timer = find(target, key, false)) {
        remove(*timer);
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (const std::unique_ptr<Timer>& timer : timers_) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
    if (!updating_) {
        purgeRemoved();
    }
}

void Scheduler::unscheduleAll() {
    if (updating_) {
        for (const std::unique_ptr<Timer>& timer : timers_) {
            timer->removed = true;
        }
        return;
    }
    // Callbacks may own nodes whose destructors call back in here.
    std::vector<std::unique_ptr<Timer>> timers = std::move(timers_);
    timers_.clear();
    for (const std::unique_ptr<Timer>& timer : timers) {
        timer->removed = true;
    }
}

// Advances the timer's clock; true when its callback should run this frame.
bool Scheduler::isDue(Timer& timer, float dt) {
    timer.sinceLastCall += dt;
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed < timer.delay - kDueTolerance) {
            return false;
        }
        timer.waitingForDelay = false;
        timer.elapsed = 0.0f;
        return true;
    }
    if (timer.elapsed < timer.interval - kDueTolerance) {
        return false;
    }
    timer.elapsed -= timer.interval;
    // Never more than one call per frame: a long frame does not queue catch-ups.
    if (timer.elapsed >= timer.interval || timer.elapsed < 0.0f) {
        timer.elapsed = 0.0f;
    }
    return true;
}

void Scheduler::runTimer(Timer& timer, float dt) {
    if (timer.isNodeUpdate) {
        timer.target->update(dt);
        return;
    }
    if (!isDue(timer, dt)) {
        return;
    }
    const float sinceLast = std::exchange(timer.sinceLastCall, 0.0f);
    if (timer.repeatsLeft == 0) {
        timer.removed = true; // the last call; the timer ends with it
    } else if (timer.repeatsLeft > 0) {
        --timer.repeatsLeft;
    }
    timer.callback(sinceLast);
}

void Scheduler::update(float dt) {
    updating_ = true;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.removed) {
            continue;
        }
        if (!timer.target) {
            runTimer(timer, dt);
            continue;
        }
        if (!timer.target->isActive()) {
            continue;
        }
        const RefPtr<Node> keepTarget = retainRef(timer.target);
        runTimer(timer, dt);
    }
    updating_ = false;
    purgeRemoved();
}

} // namespace eng
