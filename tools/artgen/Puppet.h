#pragma once

#include <cairo.h>

#include <vector>

#include "FigureParts.h"
#include "Pose.h"

namespace art {

// Hangs a character's six part images together the way the game does (same
// anchors, joints, z-orders and root scale), to draw it in review pictures.
class Puppet final {
public:
    explicit Puppet(const FigureParts& parts);

    // Draws the figure with the player's position at (x, y) on the picture,
    // `zoom` picture pixels per game unit.
    void draw(cairo_t* cr, double x, double y, double zoom, const Pose& pose, bool facingRight = false) const;

private:
    struct Node {
        const Canvas* image = nullptr; // null for the root
        double x = 0.0;
        double y = 0.0;
        double anchorX = 0.5;
        double anchorY = 0.5;
        double rotation = 0.0;
        double scaleX = 1.0;
        double scaleY = 1.0;
        int z = 0;
        std::vector<Node> children;
    };

    Node build(const Pose& pose) const;
    static void drawNode(cairo_t* cr, const Node& node);

    const FigureParts& parts_;
};

} // namespace art
