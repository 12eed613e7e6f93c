#pragma once

#include "Canvas.h"
#include "CharacterDesign.h"

namespace art {

// Draws "%d-player-body.png": the chest and belly with the outfit's pattern,
// the chest emblem and the belt. The arms hang from its top corners and the
// legs from its bottom edge.
class TorsoPainter final {
public:
    TorsoPainter(const Canvas& canvas, const CharacterDesign& design);

    void paint() const;

private:
    void bodyPath() const;
    void pattern() const;
    void emblem() const;
    void belt() const;
    bool hasSidePanels() const;

    // Patterns, drawn inside the body's outline.
    void stripes(const Rgb& color, double y, double height) const;
    void collar(const Rgb& color) const;
    void camo() const;
    void uniform() const;
    void tunic() const;
    void suit() const;
    void spaceSuit() const;
    void scales() const;
    void armour(bool heavy) const;
    void gi() const;
    void muscles(const Rgb& base) const;
    void qipao() const;
    void starsStripes() const;
    void robe() const;
    void harness() const;
    void highCollar() const;
    void flakVest() const;
    void studded() const;
    void mesh() const;
    void vest() const;
    void discs() const;

    const Canvas& canvas_;
    const CharacterDesign& d_;
    double w_;
    double h_;
};

} // namespace art
