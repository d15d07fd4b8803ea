// A* over a grid: the caller gives the graph (neighbours, distance, which cells can be
// entered); cells are numbered by row, so the search keeps its state in arrays.
#include "components/AStarNumbering.h"
#include "components/AStarPathFinder.h"

#include "examples/ExampleCheck.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

int main() {
    // [doc:grid]
    // S start, G goal, # wall; cell number = y * Width + x
    const std::vector<std::string> rows = {
        "S..#...",
        ".#.#.#.",
        ".#...#.",
        ".#####.",
        "......G",
    };
    const int Width = 7, Height = 5;
    auto wall = [&](int cell) { return rows[cell / Width][cell % Width] == '#'; };
    auto neighbours = [&](int cell) {
        std::vector<int> out;
        const int x = cell % Width, y = cell / Width;
        if (x > 0) out.push_back(cell - 1);
        if (x + 1 < Width) out.push_back(cell + 1);
        if (y > 0) out.push_back(cell - Width);
        if (y + 1 < Height) out.push_back(cell + Width);
        return out;
    };
    // the step cost and the estimate to the goal: Manhattan distance
    auto distance = [&](int a, int b) {
        return static_cast<float>(std::abs(a % Width - b % Width) + std::abs(a / Width - b / Width));
    };
    auto canMove = [&](int cell) { return !wall(cell); };

    const int start = 0, goal = 4 * Width + 6;
    std::optional<std::vector<int>> path = AStarPathFinder<int>::FindPathIncludeBorder(
        start, goal, neighbours, distance, canMove, -1, AStarNumbered(Width * Height));
    // path: the cells from S to G, both included; none when no path exists
    // [/doc:grid]
    if (!path) {
        Examples::Expect("a path", false, true);
        return Examples::Result();
    }
    std::vector<std::string> drawn = rows;
    for (int cell : *path)
        if (cell != start && cell != goal) drawn[cell / Width][cell % Width] = '*';
    for (const std::string& row : drawn) std::printf("  %s\n", row.c_str());
    bool walkable = path->front() == start && path->back() == goal;
    for (std::size_t i = 1; i < path->size(); ++i)
        walkable = walkable && !wall((*path)[i]) && distance((*path)[i - 1], (*path)[i]) == 1.0f;
    Examples::Expect("every step goes to a free neighbour", walkable, true);
    Examples::Expect("cells on the path", path->size(), 11u);

    // [doc:walled-in]
    auto blocked = [&](int cell) { return !wall(cell) && cell != 1 && cell != Width; };  // S walled in
    std::optional<std::vector<int>> none = AStarPathFinder<int>::FindPath(start, goal, neighbours, distance, blocked);
    // none == std::nullopt
    // [/doc:walled-in]
    Examples::Expect("no path when walled in", none.has_value(), false);
    return Examples::Result();
}
