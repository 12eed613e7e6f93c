#pragma once

#include <limits>
#include <vector>

#include "engine/tmx/TmxMap.h"

namespace stagetools {

// How far, in tiles, every free cell of a stage is from a goal when moving
// through free cells only (eight neighbours, no cutting across solid
// corners). It ignores gravity: a guide for the route search, not a route.
// The field reaches a few rows above the map's top, where jumps go.
class NavigationField final {
public:
    static constexpr double kUnreachable = std::numeric_limits<double>::infinity();

    explicit NavigationField(const eng::TmxMap& map, int headroomRows = 3);

    // Goals in map space (y up); call compute() after adding them.
    void addGoalPoint(double x, double y);
    void addGoalRect(double x, double y, double width, double height);
    void compute();

    // Tiles from the map point to the nearest goal, or kUnreachable.
    double distanceAt(double x, double y) const;

private:
    bool inside(int column, int row) const;
    bool isFree(int column, int row) const;
    int cellIndex(int column, int row) const { return row * columns_ + column; }
    int columnOf(double x) const;
    int rowOf(double y) const;

    int columns_ = 0;
    int rows_ = 0;
    int headroom_ = 0;
    double tileWidth_ = 1;
    double tileHeight_ = 1;
    // Rows counted from the top of the headroom down; true where solid.
    std::vector<bool> solid_;
    std::vector<int> goals_;
    std::vector<double> distance_;
};

} // namespace stagetools
