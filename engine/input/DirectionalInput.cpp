/*
 * Keeps a set of holding sources for each side and at most one active side, and reports changes of
 * the active side as edges. A press makes its side active when its source is new to the set; a
 * release matters only when it empties the active side's set.
 */
#include "engine/input/DirectionalInput.h"

namespace eng {

std::vector<DirectionalInput::Edge> DirectionalInput::press(Side side, KeyCode source) {
    if (!sourcesOf(side).insert(source).second) {
        return {}; // already held by this source
    }
    if (active_ == side) {
        return {};
    }
    std::vector<Edge> edges;
    if (active_) {
        edges.push_back(Edge{*active_, false});
    }
    edges.push_back(Edge{side, true});
    active_ = side;
    return edges;
}

std::vector<DirectionalInput::Edge> DirectionalInput::release(Side side, KeyCode source) {
    std::set<KeyCode>& sources = sourcesOf(side);
    // A side that lost to a newer press empties silently: hold left, press right, release left,
    // and right stays active with no edges.
    if (sources.erase(source) == 0 || !sources.empty() || active_ != side) {
        return {};
    }
    std::vector<Edge> edges{Edge{side, false}};
    active_.reset();
    if (!sourcesOf(other(side)).empty()) {
        edges.push_back(Edge{other(side), true});
        active_ = other(side);
    }
    return edges;
}

std::vector<DirectionalInput::Edge> DirectionalInput::releaseAll() {
    std::vector<Edge> edges;
    if (active_) {
        edges.push_back(Edge{*active_, false});
    }
    reset();
    return edges;
}

void DirectionalInput::reset() {
    left_.clear();
    right_.clear();
    active_.reset();
}

} // namespace eng
