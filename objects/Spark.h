#pragma once

#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"

// One spark of a shooter's or stomper's burst: tinted orange and pulsing to
// yellow, it drifts, grows, fades and removes itself. Its actions are built
// with it and re-run at every launch, so a hazard that keeps its sparks
// bursts without allocating.
class Spark;
// Where sparks go back to as they land, for their hazard to launch again
// without a search.
using SparkDock = std::vector<Spark*>;

class Spark final : public eng::Sprite {
public:
    // Null only when the sprite cannot be made at all.
    static eng::RefPtr<Spark> create();

    // Adds the spark to `parent` at `at` and starts its life: it drifts by
    // `drift` and grows from 0 to `endScale` as it fades out.
    void launch(eng::Node& parent, eng::Vec2 at, eng::Vec2 drift, float endScale);
    // Out in a layer, not yet removed: not free for another launch.
    bool isFlying() const { return getParent() != nullptr; }
    // At the end of each flight the spark puts itself into `dock`, while the
    // dock still exists.
    void returnTo(std::weak_ptr<SparkDock> dock) { dock_ = std::move(dock); }

private:
    void buildActions();
    void land();

    eng::RefPtr<eng::MoveBy> drift_;
    eng::RefPtr<eng::ScaleTo> growth_;
    eng::RefPtr<eng::Action> pulse_;
    eng::RefPtr<eng::Action> life_;
    std::weak_ptr<SparkDock> dock_;
};
