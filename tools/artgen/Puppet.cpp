/*
 * Turns a pose into a tree of part images and paints it with Cairo. draw() sets up a y-up space
 * centred on the player, build() makes a fresh tree for the pose, and drawNode() walks it
 * recursively, so a parent's shift, turn and scale carry over to its children. The nodes only
 * point at the images in parts_.
 */
#include "Puppet.h"

#include <algorithm>
#include <numbers>

#include "FigureLayout.h"

namespace art {

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}

// Keeps a reference, so the parts must outlive the puppet.
Puppet::Puppet(const FigureParts& parts) : parts_(parts) {}

Puppet::Node Puppet::build(const Pose& pose) const {
    const double bw = parts_.body.width();
    const double bh = parts_.body.height();
    const double uw = parts_.upperArm.width();
    const double lw = parts_.upperLeg.width();
    const double legAnchor = FigureLayout::kLegAnchorY;
    const double armAnchor = FigureLayout::kLowerArmAnchorY;

    const double armInset = pose.raisedArms ? 5.0 : 0.0;
    const double armLift = pose.raisedArms ? -3.0 : 0.0;
    // The legs' outer edges sit at plus and minus legHalf: with bw 100 and lw 30 the centres are
    // at -35 and 35, or at -25 and 25 when narrowed.
    const double legHalf = pose.narrowLegs ? bw / 2.0 * 0.8 : bw / 2.0;

    auto arm = [&](double x, double upper, double lower, int z) {
        // A child is placed from its parent image's bottom-left corner; z -1 puts the lower arm
        // behind the upper one.
        Node lowerArm{&parts_.lowerArm, uw / 2.0, FigureLayout::kElbowRise, 0.5, armAnchor, lower, 1, 1, -1, {}};
        return Node{&parts_.upperArm, x, bh / 2.0 + armLift, 0.5, 1.0, upper, 1, 1, z, {lowerArm}};
    };
    auto leg = [&](double x, double upper, double lower) {
        Node lowerLeg{&parts_.lowerLeg, lw / 2.0, FigureLayout::kKneeRise, 0.5, legAnchor, lower, 1, 1, -1, {}};
        return Node{&parts_.upperLeg, x, -bh / 2.0, 0.5, legAnchor, upper, 1, 1, -1, {lowerLeg}};
    };

    Node root;
    root.y = pose.rootY;
    root.rotation = pose.rootRotation;
    root.scaleX = root.scaleY = FigureLayout::kRootScale;
    // Insertion order matters among equal z-orders, as in the game.
    root.children.push_back(Node{&parts_.body, 0, 0, 0.5, 0.5, 0, pose.torsoScaleX, 1, 0, {}});
    root.children.push_back(Node{&parts_.head, 0, bh / 2.0, 0.5, 0.0, 0, 1, 1, 0, {}});
    root.children.push_back(arm(-bw / 2.0 + armInset, pose.upperArmL, pose.lowerArmL, -1));
    root.children.push_back(arm(bw / 2.0 - armInset, pose.upperArmR, pose.lowerArmR, 0));
    root.children.push_back(leg(-legHalf + lw / 2.0, pose.upperLegL, pose.lowerLegL));
    root.children.push_back(leg(legHalf - lw / 2.0, pose.upperLegR, pose.lowerLegR));
    return root;
}

void Puppet::drawNode(cairo_t* cr, const Node& node) {
    const double w = node.image ? node.image->width() : 0.0;
    const double h = node.image ? node.image->height() : 0.0;
    cairo_save(cr);
    // Local space is y-up with its origin at the part's bottom-left corner.
    cairo_translate(cr, node.x, node.y);
    // With y pointing up, Cairo's positive angles turn anticlockwise, hence the minus.
    cairo_rotate(cr, -node.rotation * kDegrees);
    cairo_scale(cr, node.scaleX, node.scaleY);
    cairo_translate(cr, -node.anchorX * w, -node.anchorY * h);

    std::vector<const Node*> order;
    for (const Node& child : node.children) order.push_back(&child);
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) { return a->z < b->z; });
    auto drawSelf = [&] {
        if (!node.image) return;
        cairo_save(cr);
        // Images store their top row first, so they are flipped upright for the y-up space.
        cairo_translate(cr, 0.0, h);
        cairo_scale(cr, 1.0, -1.0);
        cairo_set_source_surface(cr, node.image->surface(), 0.0, 0.0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    bool selfDrawn = false;
    for (const Node* child : order) {
        // The node's own image goes between the children with negative z and the rest.
        if (child->z >= 0 && !selfDrawn) {
            drawSelf();
            selfDrawn = true;
        }
        drawNode(cr, *child);
    }
    if (!selfDrawn) drawSelf();
    cairo_restore(cr);
}

void Puppet::draw(cairo_t* cr, double x, double y, double zoom, const Pose& pose, bool facingRight) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The negative y scale makes y point up; a negative x scale mirrors the figure.
    cairo_scale(cr, facingRight ? -zoom : zoom, -zoom);
    drawNode(cr, build(pose));
    cairo_restore(cr);
}

} // namespace art
