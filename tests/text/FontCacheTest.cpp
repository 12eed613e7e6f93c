/*
 * Tests the shared font cache: fonts are shared by file and size, atlases by font and blur radius,
 * and a file that cannot be used is logged one time however often it is asked for. The fixture
 * empties the cache and the log before each test, because both outlive a single test and the
 * counts would otherwise depend on what ran earlier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/FontCache.h"
#include "engine/core/Log.h"
#include "tests/text/SystemFont.h"

using namespace eng;

namespace {

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCache::getInstance().clear();
        LogSink::clear();
    }
    void TearDown() override { FontCache::getInstance().clear(); }
};

TEST_F(FontCacheTest, SharesFontsAndAtlasesBySizeAndBlur) {
    REQUIRE_DEJAVU();
    FontCache& cache = FontCache::getInstance();
    auto a = cache.font(dejaVuSans(), 64.0f);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.font(dejaVuSans(), 64.0f), a);
    auto b = cache.font(dejaVuSans(), 72.0f);
    EXPECT_FALSE(b == a);
    EXPECT_GT(b->lineHeight(), a->lineHeight());
    EXPECT_EQ(cache.atlas(a, 0), cache.atlas(a, 0));
    EXPECT_FALSE(cache.atlas(a, 0) == cache.atlas(a, 4));
    EXPECT_EQ(cache.atlas(a, 4)->blurRadius(), 4);
}

TEST_F(FontCacheTest, MissingFontIsLoggedOnceAndGivesNothing) {
    FontCache& cache = FontCache::getInstance();
    EXPECT_FALSE(cache.font("NoSuchFont.ttf", 64.0f));
    // Another size of the same missing file must not add a second log line, so the failure has to
    // be remembered for the file, not for the file and size together.
    EXPECT_FALSE(cache.font("NoSuchFont.ttf", 32.0f));
    EXPECT_EQ(LogSink::count("assets: missing NoSuchFont.ttf"), 1);
    EXPECT_FALSE(cache.atlas(nullptr, 0));
}

TEST_F(FontCacheTest, FileThatIsNotAFontIsLoggedOnce) {
    const auto path = std::filesystem::temp_directory_path() / "quillrun-text-not-a-font.ttf";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the cache opens the file.
    std::ofstream(path) << "this is not a font";
    FontCache& cache = FontCache::getInstance();
    EXPECT_FALSE(cache.font(path.string(), 64.0f));
    EXPECT_FALSE(cache.font(path.string(), 64.0f));
    EXPECT_EQ(LogSink::count("Font: cannot read font file " + path.string()), 1);
    std::filesystem::remove(path);
}

TEST_F(FontCacheTest, BadSizeFailsWithoutBarringTheFile) {
    REQUIRE_DEJAVU();
    FontCache& cache = FontCache::getInstance();
    EXPECT_FALSE(cache.font(dejaVuSans(), 0.0f));
    EXPECT_FALSE(cache.font(dejaVuSans(), -3.0f));
    // Has to follow the two bad requests: it would fail if either had marked the file itself as
    // unusable.
    EXPECT_TRUE(cache.font(dejaVuSans(), 12.0f));
}

} // namespace
