#pragma once

namespace art {

// Full-screen pictures with no fine detail are stored smaller than the game
// draws them: each stored pixel covers this many design units each way. The
// number goes into the PNG (PngWriter), and the previews stretch by it too.
constexpr int kOverlayStoredScale = 8; // a smooth vignette
constexpr int kBorderStoredScale = 2;  // thin lines: half size still reads the same at window sizes

} // namespace art
