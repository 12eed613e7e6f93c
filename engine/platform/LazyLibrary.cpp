/*
 * Loads a shared library with dlopen on the first open() or find() and remembers the outcome, so a
 * failed load is not tried again; the browser build has stubs instead.
 */
#include "engine/platform/LazyLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

bool LazyLibrary::open() { return true; }

void* LazyLibrary::find(const char*) { return nullptr; }

#else

bool LazyLibrary::open() {
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    handle_ = ::dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        error_ = why != nullptr ? why : std::string("cannot open ") + fileName_;
    }
    return handle_ != nullptr;
}

void* LazyLibrary::find(const char* symbol) {
    if (!open()) return nullptr;
    void* found = ::dlsym(handle_, symbol);
    // An earlier reason is kept, so error() names the first symbol that was missing.
    if (found == nullptr && error_.empty()) {
        error_ = std::string(fileName_) + " has no " + symbol;
    }
    return found;
}

#endif

} // namespace eng
