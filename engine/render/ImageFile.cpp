/*
 * Loads and saves pictures through SDL_image functions that are looked up at run time. Both calls
 * go through functions(), which binds the table on first use and gives null if anything is
 * missing.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/LazyLibrary.h"

namespace eng::imagefile {

namespace {

struct ImageFunctions {
    // decltype only borrows the declared type, so nothing here refers to the library at link time.
    decltype(&::IMG_Load) Load = nullptr;
    decltype(&::IMG_SavePNG) SavePNG = nullptr;
};

// The functions, or null (the reason in SDL_GetError()) when the library
// cannot be loaded.
const ImageFunctions* functions() {
    static LazyLibrary library("libSDL2_image-2.0.so.0");
    static ImageFunctions table;
    // Evaluated once, so a failed binding is not tried again.
    static const bool whole = [] {
        QR_LAZY_BIND(library, table, IMG_, Load);
        QR_LAZY_BIND(library, table, IMG_, SavePNG);
        return table.Load != nullptr && table.SavePNG != nullptr;
    }();
    if (!whole) {
        // Set anew on each call, as other SDL errors may have replaced the text since.
        SDL_SetError("no image library (%s)", library.error().c_str());
        return nullptr;
    }
    return &table;
}

} // namespace

SDL_Surface* load(const std::string& path) {
    const ImageFunctions* image = functions();
    return image != nullptr ? image->Load(path.c_str()) : nullptr;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    const ImageFunctions* image = functions();
    return image != nullptr && image->SavePNG(surface, path.c_str()) == 0;
}

} // namespace eng::imagefile
