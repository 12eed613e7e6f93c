#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/BlendFunc.h"

namespace eng {

// Turns GL-style (source, destination) blend pairs into SDL blend modes for
// one SDL renderer, and remembers the answer per pair.
//
// Colour channels use the pair exactly (factor * colour, added). The alpha
// channel always composes "over" (ONE, ONE_MINUS_SRC_ALPHA), so an opaque
// render target stays opaque whatever is drawn on it, just like the window,
// which has no alpha; (ONE, ZERO) copies alpha too.
//
// A renderer that rejects the custom mode (the software one rejects every
// custom mode) gets the nearest standard mode, logged once per pair.
// Engine-internal: game code never sees SDL types.
class BlendMode final {
public:
    explicit BlendMode(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_BlendMode sdlModeFor(BlendFunc pair);

    // The custom mode for `pair`, whether or not a renderer takes it.
    static SDL_BlendMode composeExact(BlendFunc pair);
    // The standard mode that looks most like `pair`.
    static SDL_BlendMode nearestStandard(BlendFunc pair);
    // True when the source factor weighs the source by its own alpha. Pairs
    // that do not (ONE, DST_COLOR, ...) expect premultiplied source colour.
    static bool weighsBySourceAlpha(BlendFunc pair);

private:
    struct Entry {
        BlendFunc pair;
        SDL_BlendMode mode;
    };
    SDL_BlendMode resolve(BlendFunc pair) const;
    bool rendererAccepts(SDL_BlendMode mode) const;

    SDL_Renderer* renderer_ = nullptr;
    // A handful of pairs at most, so a flat list beats a map.
    std::vector<Entry> cache_;
};

} // namespace eng
