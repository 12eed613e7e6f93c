/*
 * Builds a map of walking distances in tiles by spreading outward from the goals over a grid of
 * free cells. The constructor fills the grid from the platform layer, the goal methods turn map
 * points into cell indexes, and compute() runs the spread that distanceAt() later reads. Call
 * compute() before distanceAt(), because it is what sizes the distance table, and again after
 * adding goals.
 */
#include "NavigationField.h"

#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "MapNames.h"

namespace stagetools {

NavigationField::NavigationField(const eng::TmxMap& map, int headroomRows)
    : columns_(map.width()), rows_(map.height() + headroomRows), headroom_(headroomRows),
      tileWidth_(map.tileWidth()), tileHeight_(map.tileHeight()),
      solid_(static_cast<std::size_t>(columns_ * rows_), false) {
    // Without a platform layer every cell stays free. The headroom rows have no tiles, so map row
    // 0 lands on field row 3 when headroom is 3.
    if (const eng::TmxTileLayer* platforms = map.layerNamed(names::kPlatforms)) {
        for (int row = 0; row < map.height(); ++row) {
            for (int column = 0; column < columns_; ++column) {
                solid_[static_cast<std::size_t>(cellIndex(column, row + headroom_))] =
                    platforms->gidAt(column, row) != 0;
            }
        }
    }
}

bool NavigationField::inside(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

bool NavigationField::isFree(int column, int row) const {
    return inside(column, row) && !solid_[static_cast<std::size_t>(cellIndex(column, row))];
}

int NavigationField::columnOf(double x) const {
    // A cast alone would turn -0.5 into column 0; floor gives -1, which inside() refuses.
    return static_cast<int>(std::floor(x / tileWidth_));
}

// Map y points up from the map's bottom edge; field rows count down from the top of the headroom.
int NavigationField::rowOf(double y) const {
    // With 10 map rows, 3 of headroom and tiles 32 high, y = 16 gives (416 - 16) / 32 = 12.5, so
    // row 12, the lowest.
    return static_cast<int>(std::floor((rows_ * tileHeight_ - y) / tileHeight_));
}

void NavigationField::addGoalPoint(double x, double y) {
    const int column = columnOf(x);
    const int row = rowOf(y);
    if (inside(column, row)) goals_.push_back(cellIndex(column, row));
}

void NavigationField::addGoalRect(double x, double y, double width, double height) {
    // The rectangle's top edge has the smaller row, so the loop starts there.
    for (int row = rowOf(y + height); row <= rowOf(y); ++row) {
        for (int column = columnOf(x); column <= columnOf(x + width); ++column) {
            if (inside(column, row)) goals_.push_back(cellIndex(column, row));
        }
    }
}

void NavigationField::compute() {
    distance_.assign(solid_.size(), kUnreachable);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (int goal : goals_) {
        distance_[static_cast<std::size_t>(goal)] = 0.0;
        open.push({0.0, goal});
    }
    while (!open.empty()) {
        const auto [d, cell] = open.top();
        open.pop();
        // A cell is queued again whenever a shorter way is found; its older, longer entries are
        // dropped here.
        if (d > distance_[static_cast<std::size_t>(cell)]) continue;
        const int column = cell % columns_;
        const int row = cell / columns_;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !isFree(column + dx, row + dy)) continue;
                const bool diagonal = dx != 0 && dy != 0;
                // A diagonal step needs both cells beside it free, or the way would cut a solid
                // corner.
                if (diagonal && (!isFree(column + dx, row) || !isFree(column, row + dy))) continue;
                const double next = d + (diagonal ? M_SQRT2 : 1.0);
                double& known = distance_[static_cast<std::size_t>(cellIndex(column + dx, row + dy))];
                if (next < known) {
                    known = next;
                    open.push({next, cellIndex(column + dx, row + dy)});
                }
            }
        }
    }
}

// The best of the nearby cells, each with the straight way to its centre
// added, so the value changes smoothly as the player moves.
double NavigationField::distanceAt(double x, double y) const {
    const int column = columnOf(x);
    const int row = rowOf(y);
    double best = kUnreachable;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!inside(column + dx, row + dy)) continue;
            const double d = distance_[static_cast<std::size_t>(cellIndex(column + dx, row + dy))];
            if (d == kUnreachable) continue;
            const double cx = (column + dx + 0.5) * tileWidth_;
            const double cy = rows_ * tileHeight_ - (row + dy + 0.5) * tileHeight_;
            const double offset = std::hypot((x - cx) / tileWidth_, (y - cy) / tileHeight_);
            // At the centre of a cell with distance 4, a side neighbour with distance 3 adds an
            // offset of 1, so both give 4.
            best = std::min(best, d + offset);
        }
    }
    return best;
}

} // namespace stagetools
