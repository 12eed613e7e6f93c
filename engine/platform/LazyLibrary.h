#pragma once

#include <string>

namespace eng {

// A shared library opened the first time the game needs it instead of when
// the program starts: the sound and image libraries bring long chains of
// their own dependencies, and a headless run that plays no sound and draws
// no picture should not pay for loading them.
//
// open() tries once; when the library (or one of its dependencies) cannot
// be loaded it is false from then on and error() says why, so callers log
// one line and carry on without it. find() gives a function by name, or
// null. In the browser build the libraries are linked in: open() is true,
// and callers take the functions' addresses directly (QR_LAZY_BIND).
class LazyLibrary final {
public:
#ifdef __EMSCRIPTEN__
    explicit LazyLibrary(const char*) {}
#else
    explicit LazyLibrary(const char* fileName) : fileName_(fileName) {}
#endif
    ~LazyLibrary() = default; // kept open until exit: its functions stay in use

    bool open();
    const std::string& error() const { return error_; }
    void* find(const char* symbol);

    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

private:
#ifndef __EMSCRIPTEN__
    const char* fileName_;
    void* handle_ = nullptr;
    bool tried_ = false;
#endif
    std::string error_;
};

} // namespace eng

// Fills `table.name` with the function `prefix##name` from `library`: looked
// up by name on the desktop, the linked function itself in the browser.
#ifdef __EMSCRIPTEN__
#define QR_LAZY_BIND(library, table, prefix, name) ((table).name = &::prefix##name)
#else
#define QR_LAZY_BIND(library, table, prefix, name) \
    ((table).name = reinterpret_cast<decltype((table).name)>((library).find(#prefix #name)))
#endif
