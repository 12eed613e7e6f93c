#include "engine/platform/LazyLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A library that cannot be had, or lacks a function, is reported, never a crash:
// the sound and image code turn that into "sound is off" or a placeholder.
TEST(LazyLibraryTest, SaysWhyALibraryOrAFunctionIsMissing) {
    struct Case {
        const char* what;
        const char* file;
        const char* symbol;
        bool opens;
        bool found;
    };
    const std::vector<Case> cases = {
        {"a library not on this machine", "libquillrun-no-such-library.so.0", "Mix_Init", false, false},
        {"a library with the function", "libSDL2_mixer-2.0.so.0", "Mix_Init", true, true},
        {"a library without it", "libSDL2_mixer-2.0.so.0", "Mix_NoSuchFunction", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LazyLibrary library(c.file);
        EXPECT_EQ(library.open(), c.opens);
        EXPECT_EQ(library.open(), c.opens) << "asking again gives the same answer";
        EXPECT_EQ(library.find(c.symbol) != nullptr, c.found);
        EXPECT_EQ(library.error().empty(), c.found) << library.error();
        if (!c.found) {
            EXPECT_NE(library.error().find(c.opens ? c.symbol : c.file), std::string::npos);
        }
    }
}

} // namespace
