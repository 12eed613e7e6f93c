/*
 * Collects a pose's pairs of part and action, and starts them on each showing.
 */
#include "player/PuppetPose.h"

#include <utility>

void PuppetPose::add(eng::Node& part, eng::RefPtr<eng::Action> action) {
    moves_.push_back(Move{&part, std::move(action)});
}

void PuppetPose::play() const {
    for (const Move& move : moves_) {
        move.part->runAction(move.action);
    }
}
