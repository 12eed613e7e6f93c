#pragma once

#include "progress/RunRecord.h"

namespace stagetools {

// A replay is the game's own record of a run (progress/RunRecord.h): the
// stage, the character and the inputs at their frames; a best run saved by
// the game adds the figure's frames, which the tools read and leave aside.
using Replay = ::RunRecord;

} // namespace stagetools
