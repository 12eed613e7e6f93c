/*
 * Keeps a map from each physical source to its logical key and reports an event only when a key's
 * first source arrives or its last one leaves.
 */
#include "engine/input/KeyHolds.h"

#include <algorithm>

namespace eng {

bool KeyHolds::isDown(KeyCode key) const {
    return std::any_of(held_.begin(), held_.end(), [key](const auto& entry) { return entry.second == key; });
}

std::optional<KeyEvent> KeyHolds::press(Source source, KeyCode key) {
    if (held_.contains(source)) {
        return std::nullopt;
    }
    // Asked before the insertion; afterwards the new source itself would count and no press would
    // be reported.
    const bool wasDown = isDown(key);
    held_.emplace(source, key);
    if (wasDown) {
        return std::nullopt;
    }
    return KeyEvent{key, true};
}

std::optional<KeyEvent> KeyHolds::release(Source source) {
    const auto found = held_.find(source);
    if (found == held_.end()) {
        return std::nullopt;
    }
    const KeyCode key = found->second;
    held_.erase(found);
    // The entry is already erased, so this finds other sources only: with two on one key, the
    // second release gives the event.
    if (isDown(key)) {
        return std::nullopt;
    }
    return KeyEvent{key, false};
}

std::vector<KeyEvent> KeyHolds::releaseDevice(int device) {
    // Gathered first, since release() erases from the map being walked.
    std::vector<Source> sources;
    for (const auto& [source, key] : held_) {
        if (source.device == device) {
            sources.push_back(source);
        }
    }
    std::vector<KeyEvent> released;
    for (const Source& source : sources) {
        if (std::optional<KeyEvent> event = release(source)) {
            released.push_back(*event);
        }
    }
    return released;
}

std::vector<KeyEvent> KeyHolds::releaseAll() {
    std::vector<KeyEvent> released;
    while (!held_.empty()) {
        if (std::optional<KeyEvent> event = release(held_.begin()->first)) {
            released.push_back(*event);
        }
    }
    return released;
}

} // namespace eng
