#pragma once

#include "Canvas.h"
#include "CharacterDesign.h"

namespace art {

// Draws "%d-player-head.png": a face disc resting on the image's bottom edge,
// seen from the front-left (eyes toward the left, ear on the right), with the
// character's hair, mask and headgear.
class HeadPainter final {
public:
    HeadPainter(const Canvas& canvas, const CharacterDesign& design);

    void paint() const;

private:
    // Layers, back to front.
    void backHair() const;
    void backGear() const;
    void ear() const;
    void face() const;
    void eyes() const;
    void mouth() const;
    void faceDetail() const;
    void mask() const;
    void topHair() const;
    void headgear() const;

    // Hair pieces.
    void hairCap(double hairlineLift) const;
    void spikes(int count, double height, double spread) const;
    void tallSpikes() const;
    void mohawk() const;
    void flattop() const;
    void curl() const;
    void fringe() const;
    void twoHairs() const;
    void buns(bool twin) const;

    // Headgear pieces.
    void dome(const Rgb& color, double top, double brim) const;
    void armyHelmet() const;
    void policeCap(bool officer) const;
    void fireHelmet() const;
    void bearskin() const;
    void unicorn() const;
    void pillbox() const;
    void nurseCap() const;
    void spaceHelmet() const;
    void hardHat() const;
    void speedCowl() const;
    void robotHead() const;
    void hoodFront() const;
    void bandana() const;
    void wingedHelmet() const;
    void band(const Rgb& color, double y, double height) const;
    void bandTails(const Rgb& color, double y) const;
    void tiara() const;
    void foreheadPlate() const;
    void earedCowl() const;
    void flameSkull() const;
    void hunterMask() const;

    bool hidesFace() const;
    bool hidesHair() const;
    void clipToFace(double grow) const;

    const Canvas& canvas_;
    const CharacterDesign& d_;
    double cx_;
    double cy_;
    double r_;
};

} // namespace art
