#pragma once

#include <map>
#include <string>

#include "Canvas.h"
#include "FontFace.h"
#include "Rgb.h"

namespace art {

// How a sprite is blended, by the game's (source, destination) pairs.
enum class Blend {
    Normal,       // source alpha, one minus source alpha (and premultiplied alpha)
    Add,          // one, one; destination alpha, one (the screen has no alpha)
    MultiplyAdd,  // destination colour, one: brightens what is below by itself
};

// A 2272 x 1280 picture in the game's design units (origin bottom-left, y up)
// that review mock-ups draw finished assets onto, blended as the game blends
// them. Pictures are read back from the asset folder.
class ScreenCanvas final {
public:
    static constexpr int kWidth = 2272;
    static constexpr int kHeight = 1280;

    ScreenCanvas(std::string assetFolder, const FontFace& uiFont, const FontFace& bannerFont);
    ~ScreenCanvas();
    ScreenCanvas(const ScreenCanvas&) = delete;
    ScreenCanvas& operator=(const ScreenCanvas&) = delete;

    struct Sprite {
        double x = 0.0;
        double y = 0.0;
        double scaleX = 1.0;
        double scaleY = 1.0;
        double rotation = 0.0; // degrees, clockwise
        double opacity = 1.0;
        double anchorX = 0.5;
        double anchorY = 0.5;
        Rgb tint{1.0, 1.0, 1.0};
        Blend blend = Blend::Normal;
    };

    void fill(const Rgb& color);
    void sprite(const std::string& name, const Sprite& how);
    // Text in the UI font (or the banner font) with the game's black drop shadow.
    void label(const std::string& text, double size, double x, double y, double anchorX, double anchorY,
               const Rgb& color, double shadow, bool banner = false);

    Canvas& canvas() { return screen_; }
    bool writePng(const std::string& path) const { return screen_.writePng(path, true); }

private:
    cairo_surface_t* image(const std::string& name);
    void multiplyAdd(const Canvas& layer, int x0, int y0, int x1, int y1);

    std::string folder_;
    const FontFace& uiFont_;
    const FontFace& bannerFont_;
    Canvas screen_;
    std::map<std::string, cairo_surface_t*> images_;
};

} // namespace art
