/*
 * Maps blend pairs to SDL blend modes and keeps each answer. sdlModeFor() searches the cache first
 * and calls resolve() only for a new pair; resolve() composes the exact mode, tries it on the
 * renderer and takes a standard mode if it is refused. Fallbacks are cached like exact modes, so
 * neither the trial nor its log line repeats for a pair.
 */
#include "engine/render/BlendMode.h"

#include "engine/core/Log.h"

namespace eng {

namespace {

SDL_BlendFactor toSdlFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enum's names, which a cast can produce.
    return SDL_BLENDFACTOR_ONE;
}

bool isCopy(BlendFunc pair) {
    return pair.src == BlendFactor::One && pair.dst == BlendFactor::Zero;
}

} // namespace

SDL_BlendMode BlendMode::sdlModeFor(BlendFunc pair) {
    for (const Entry& entry : cache_) {
        if (entry.pair == pair) {
            return entry.mode;
        }
    }
    const SDL_BlendMode mode = resolve(pair);
    cache_.push_back({pair, mode});
    return mode;
}

SDL_BlendMode BlendMode::composeExact(BlendFunc pair) {
    // SDL's NONE mode overwrites all four channels; the composed mode below would still blend the
    // alpha.
    if (isCopy(pair)) {
        return SDL_BLENDMODE_NONE;
    }
    return SDL_ComposeCustomBlendMode(toSdlFactor(pair.src), toSdlFactor(pair.dst), SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// The order of the tests decides: (SrcAlpha, One) gives ADD, (DstColor, Zero) gives MOD,
// (DstColor, OneMinusSrcAlpha) gives MUL, and whatever is left gives BLEND. (DstColor, One) ends
// at ADD, since the destination factor is tested first.
SDL_BlendMode BlendMode::nearestStandard(BlendFunc pair) {
    if (isCopy(pair)) {
        return SDL_BLENDMODE_NONE;
    }
    if (pair.dst == BlendFactor::One) {
        return SDL_BLENDMODE_ADD;
    }
    if (pair.dst == BlendFactor::Zero) {
        return pair.src == BlendFactor::DstColor ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_NONE;
    }
    if (pair.src == BlendFactor::DstColor || pair.dst == BlendFactor::SrcColor) {
        return SDL_BLENDMODE_MUL;
    }
    return SDL_BLENDMODE_BLEND;
}

bool BlendMode::weighsBySourceAlpha(BlendFunc pair) {
    return pair.src == BlendFactor::SrcAlpha || pair.src == BlendFactor::OneMinusSrcAlpha;
}

SDL_BlendMode BlendMode::resolve(BlendFunc pair) const {
    const SDL_BlendMode exact = composeExact(pair);
    if (rendererAccepts(exact)) {
        return exact;
    }
    const SDL_BlendMode fallback = nearestStandard(pair);
    log("BlendMode: renderer rejects blend pair (0x%04x, 0x%04x); using standard mode %d",
        static_cast<unsigned>(pair.src), static_cast<unsigned>(pair.dst), static_cast<int>(fallback));
    return fallback;
}

bool BlendMode::rendererAccepts(SDL_BlendMode mode) const {
    // With no renderer to ask, the exact mode is taken as it is.
    if (renderer_ == nullptr) {
        return true;
    }
    // Setting the draw mode is the one query SDL offers; put the old one back.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &previous);
    const bool accepted = SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, previous);
    return accepted;
}

} // namespace eng
