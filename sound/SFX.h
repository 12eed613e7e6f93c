#pragma once

// Sound-effect numbers for SoundManager::playSFXFor. The values are fixed:
// 3, 6 and anything above 8 name no effect and play nothing.
enum SFX : int {
    SFX_CLICK = 0,
    SFX_STEP = 1,
    SFX_JUMP = 2,
    SFX_DIE = 4,
    SFX_SPAWN = 5,
    SFX_PICKUP = 7,
    SFX_CLEAR = 8,
};
