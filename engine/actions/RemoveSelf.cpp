/*
 * Detaches the target node from its parent when the instant action executes.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<RemoveSelf> RemoveSelf::create() {
    return eng::create<RemoveSelf>();
}

void RemoveSelf::execute() {
    target_->removeFromParent(true);
}

} // namespace eng
