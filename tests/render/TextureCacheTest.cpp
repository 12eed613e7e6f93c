#include "RenderTestSupport.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

using eng::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::getInstance().removeAllTextures();
        eng::LogSink::clear();
    }
    void TearDown() override { TextureCache::getInstance().removeAllTextures(); }
    testsupport::TempFolder dir{"render"};
};

// Physics boxes come from image sizes, so this must work with no video at all.
TEST_F(TextureCacheTest, SpriteSizeComesFromTheImageWithNoVideo) {
    ASSERT_EQ(TextureCache::getInstance().renderer(), nullptr);
    const std::string image = dir.file("box.png");
    rendertest::writePng(image, 40, 24, [](int, int) { return eng::Color4B(9, 9, 9, 255); });
    auto sprite = eng::Sprite::create(image);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 24));
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(eng::Sprite::create(image)->getTexture(), sprite->getTexture()) << "loaded once, shared";
}

TEST_F(TextureCacheTest, MissingImageGivesPlaceholderAndOneLogLine) {
    // Each name is reported once per process, so every run asks for a new one.
    static int run = 0;
    const std::string name = "no-such-art-" + std::to_string(run++) + ".png";
    const std::string line = "TextureCache: image '" + name + "' not loaded (missing); drawing a placeholder";
    for (int i = 0; i < 3; ++i) {
        auto sprite = eng::Sprite::create(name);
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), eng::Size(64, 64));
    }
    EXPECT_EQ(eng::LogSink::count(line), 1);
}

TEST_F(TextureCacheTest, UnreadableImageGivesPlaceholderToo) {
    const std::string bad = dir.file("broken.png");
    std::ofstream(bad) << "this is not a picture";
    auto sprite = eng::Sprite::create(bad);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    int lines = 0;
    for (const std::string& l : eng::LogSink::lines()) {
        lines += l.find("TextureCache: image '" + bad + "' not loaded") == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// With no renderer a PNG is known by its header's size and decoded only when
// its pixels are asked for; a body that turns out broken then gives the
// checker (once logged), at the size already handed out.
TEST_F(TextureCacheTest, WithNoRendererPixelsAreDecodedOnlyWhenNeeded) {
    const std::string good = dir.file("later.png");
    rendertest::writePng(good, 30, 20, [](int, int) { return eng::Color4B(1, 2, 3, 255); });
    const std::string truncated = dir.file("truncated.png");
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 40);
    }
    struct Case {
        const char* what;
        std::string file;
        bool decodes;
    };
    const Case cases[] = {{"a whole file", good, true}, {"a header and a cut-off body", truncated, false}};
    for (const Case& c : cases) {
        eng::RefPtr<eng::Texture> texture = TextureCache::getInstance().addImage(c.file);
        ASSERT_TRUE(texture) << c.what;
        EXPECT_EQ(texture->getContentSize(), eng::Size(30, 20)) << c.what;
        EXPECT_FALSE(texture->hasPixels()) << c.what << ": decoded before it was needed";
        EXPECT_FALSE(texture->isPlaceholder()) << c.what;
        EXPECT_EQ(texture->ensurePixels(), c.decodes) << c.what;
        EXPECT_TRUE(texture->hasPixels()) << c.what;
        EXPECT_EQ(texture->isPlaceholder(), !c.decodes) << c.what;
        EXPECT_EQ(texture->getContentSize(), eng::Size(30, 20)) << c.what;
        EXPECT_EQ(texture->ensurePixels(), c.decodes) << c.what << ": asked again";
    }
    int lines = 0;
    for (const std::string& l : eng::LogSink::lines()) lines += l.find("cannot be decoded") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// PNG chunk checksums, so the files stay valid for the decoder too.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A copy of the PNG at `path` with a text chunk right after its header.
void addTextChunk(const std::string& path, const std::string& keyword, const std::string& value) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string body = "tEXt" + keyword + std::string(1, '\0') + value;
    const std::string chunk = bigEndian(static_cast<std::uint32_t>(body.size() - 4)) + body + bigEndian(crc32(body));
    bytes.insert(33, chunk); // signature (8) and IHDR (25)
    std::ofstream(path, std::ios::binary) << bytes;
}

// Smooth full-screen pictures are stored small and say by how much to
// stretch them; a value that makes no sense stretches nothing.
TEST_F(TextureCacheTest, AScaleTextChunkDrawsThePictureLargerThanItsPixels) {
    struct Case {
        const char* what;
        const char* keyword; // null: no chunk
        const char* value;
        int scale;
    };
    const Case cases[] = {
        {"no chunk", nullptr, "", 1},
        {"scale 4", "Scale", "4", 4},
        {"scale 0", "Scale", "0", 1},
        {"not a number", "Scale", "large", 1},
        {"another keyword", "Comment", "4", 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string image = dir.file("scaled-" + std::to_string(run++) + ".png");
        rendertest::writePng(image, 10, 6, [](int, int) { return eng::Color4B(5, 6, 7, 255); });
        if (c.keyword != nullptr) addTextChunk(image, c.keyword, c.value);
        eng::RefPtr<eng::Texture> texture = TextureCache::getInstance().addImage(image);
        ASSERT_TRUE(texture) << c.what;
        EXPECT_EQ(texture->getContentSize(), eng::Size(10.0f * c.scale, 6.0f * c.scale)) << c.what;
        EXPECT_EQ(texture->pixelsWide(), 10) << c.what;
        EXPECT_TRUE(texture->ensurePixels()) << c.what << ": the chunk spoils the file";
        EXPECT_EQ(eng::Sprite::create(image)->getContentSize(), texture->getContentSize()) << c.what;
    }
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesStillShown) {
    const std::string kept = dir.file("kept.png");
    const std::string dropped = dir.file("dropped.png");
    for (const auto& f : {kept, dropped}) {
        rendertest::writePng(f, 2, 2, [](int, int) { return eng::Color4B(); });
    }
    auto sprite = eng::Sprite::create(kept);
    TextureCache::getInstance().addImage(dropped);
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_TRUE(TextureCache::getInstance().getTextureForKey(kept));
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey(dropped));
}

class TextureAcrossVideo : public rendertest::HeadlessVideo {};

// The cache outlives a video device; its textures must come back on the next
// one (and never touch the dead renderer's GPU textures).
TEST_F(TextureAcrossVideo, CachedTexturesDrawAgainAfterTheVideoIsReopened) {
    testsupport::TempFolder dir{"render"};
    const std::string image = dir.file("green.png");
    rendertest::writePng(image, 4, 4, [](int, int) { return eng::Color4B(0, 255, 0, 255); });
    auto sprite = eng::Sprite::create(image);
    ASSERT_TRUE(sprite);
    sprite->setPosition(16, 16);
    sprite->setScale(8);
    for (int round = 0; round < 2; ++round) {
        openVideo({32, 32});
        renderer().beginFrame({0, 0, 0, 255});
        sprite->visit(renderer(), eng::AffineTransform::identity());
        renderer().endFrame();
        EXPECT_TRUE(rendertest::near(read(renderer().frameTarget()).at(16, 16), {0, 255, 0, 255})) << round;
        video.close();
    }
    TextureCache::getInstance().removeAllTextures();
}

TEST_F(TextureAcrossVideo, PlaceholderIsAVisibleChecker) {
    openVideo({64, 64});
    auto sprite = eng::Sprite::createWithTexture(TextureCache::getInstance().placeholder());
    sprite->setPosition(32, 32);
    renderer().beginFrame({0, 0, 0, 255});
    sprite->visit(renderer(), eng::AffineTransform::identity());
    renderer().endFrame();
    const auto px = read(renderer().frameTarget());
    EXPECT_TRUE(rendertest::near(px.at(4, 60), {255, 0, 255, 255}));
    EXPECT_TRUE(rendertest::near(px.at(12, 60), {0, 0, 0, 255}));
}

// With a renderer, a large picture read from a file keeps no CPU copy once
// it is on the GPU (a second kind of copy decodes the file again); a small
// one keeps its pixels, so its later copies need no disk.
class TextureCacheOnGpu : public rendertest::HeadlessVideo {
protected:
    void SetUp() override {
        TextureCache::getInstance().removeAllTextures();
        openVideo({64, 64});
        TextureCache::getInstance().setRenderer(renderer().sdlRenderer());
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        TextureCache::getInstance().setRenderer(nullptr);
    }
    testsupport::TempFolder dir{"render"};
};

TEST_F(TextureCacheOnGpu, LargeUploadedPicturesKeepNoPixelsOnTheCpu) {
    const struct {
        const char* what;
        int width;
        int height;
        bool keepsPixels;
    } cases[] = {
        {"a tile set", 400, 300, false},
        {"a glow", 256, 256, true},
        {"an effect", 64, 64, true},
    };
    int run = 0;
    for (const auto& c : cases) {
        const std::string image = dir.file("uploaded-" + std::to_string(run++) + ".png");
        rendertest::writePng(image, c.width, c.height, [](int, int) { return eng::Color4B(200, 100, 50, 128); });
        eng::RefPtr<eng::Texture> texture = TextureCache::getInstance().addImage(image);
        ASSERT_TRUE(texture) << c.what;
        EXPECT_EQ(texture->hasPixels(), c.keepsPixels) << c.what;
        EXPECT_NE(texture->gpuTexture(renderer().sdlRenderer(), true), nullptr) << c.what << ": no premultiplied copy";
        EXPECT_EQ(texture->hasPixels(), c.keepsPixels) << c.what;
        EXPECT_FALSE(texture->isPlaceholder()) << c.what;
        EXPECT_EQ(texture->getContentSize(), eng::Size(static_cast<float>(c.width), static_cast<float>(c.height)))
            << c.what;
    }
}

} // namespace

