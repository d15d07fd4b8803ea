#include "components/AStarPathFinder.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

namespace {

// A 256 x 256 grid, a quarter of its cells blocked (seeded), walked in four directions from
// one corner to the other; both searches run on the same cells with a Manhattan estimate.
constexpr int Side = 256;
constexpr int CellCount = Side * Side;
constexpr int Start = 0;
constexpr int Goal = CellCount - 1;

struct Grid {
    std::vector<std::uint8_t> blocked;

    Grid() : blocked(CellCount) {
        // Seed 7 leaves a corner-to-corner way open; the searches below check it.
        std::mt19937 random(7);
        std::bernoulli_distribution wall(0.25);
        for (auto& cell : blocked) cell = wall(random) ? 1 : 0;
        blocked[Start] = 0;
        blocked[Goal] = 0;
    }

    bool Free(int cell) const { return blocked[static_cast<std::size_t>(cell)] == 0; }
};

const Grid& SharedGrid() {
    static const Grid grid;
    return grid;
}

float Manhattan(int a, int b) {
    return static_cast<float>(std::abs(a % Side - b % Side) + std::abs(a / Side - b / Side));
}

struct Neighbours {
    std::array<int, 4> cells;
    int count = 0;
    const int* begin() const { return cells.data(); }
    const int* end() const { return cells.data() + count; }
};

Neighbours GridNeighbours(int cell) {
    Neighbours out;
    int x = cell % Side;
    int y = cell / Side;
    if (x + 1 < Side) out.cells[static_cast<std::size_t>(out.count++)] = cell + 1;
    if (y + 1 < Side) out.cells[static_cast<std::size_t>(out.count++)] = cell + Side;
    if (x > 0) out.cells[static_cast<std::size_t>(out.count++)] = cell - 1;
    if (y > 0) out.cells[static_cast<std::size_t>(out.count++)] = cell - Side;
    return out;
}

using BoostGrid = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                       boost::property<boost::edge_weight_t, float>>;
using BoostVertex = boost::graph_traits<BoostGrid>::vertex_descriptor;

// The grid as Boost Graph adjacency lists: an edge between every two free cells side by side.
BoostGrid MakeBoostGrid(const Grid& grid) {
    BoostGrid graph(CellCount);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!grid.Free(cell)) continue;
        int x = cell % Side;
        if (x + 1 < Side && grid.Free(cell + 1)) boost::add_edge(cell, cell + 1, 1.0f, graph);
        if (cell + Side < CellCount && grid.Free(cell + Side)) boost::add_edge(cell, cell + Side, 1.0f, graph);
    }
    return graph;
}

// The same adjacency lists, in the same order, flattened for our finder: both searches walk
// one prebuilt graph of the grid.
struct Adjacency {
    std::vector<int> first;  // per cell, where its neighbours start in `cells`
    std::vector<int> cells;

    explicit Adjacency(const BoostGrid& graph) : first(CellCount + 1) {
        for (int cell = 0; cell < CellCount; ++cell) {
            first[static_cast<std::size_t>(cell)] = static_cast<int>(cells.size());
            for (auto [edge, end] = boost::out_edges(static_cast<BoostVertex>(cell), graph); edge != end; ++edge)
                cells.push_back(static_cast<int>(boost::target(*edge, graph)));
        }
        first[CellCount] = static_cast<int>(cells.size());
    }

    std::span<const int> Of(int cell) const {
        const auto at = static_cast<std::size_t>(cell);
        return {cells.data() + first[at], cells.data() + first[at + 1]};
    }
};

void BM_AStar_Components(benchmark::State& state) {
    const Grid& grid = SharedGrid();
    const Adjacency adjacency(MakeBoostGrid(grid));
    std::size_t expanded = 0;
    auto neighbours = [&](int cell) {
        ++expanded;
        return adjacency.Of(cell);
    };
    auto canMove = [&grid](int cell) { return grid.Free(cell); };
    std::size_t length = 0;
    std::size_t searches = 0;
    for (auto _ : state) {
        // The grid numbers its cells, as Boost Graph's vertex lists do.
        auto path = AStarPathFinder<int>::FindPath(Start, Goal, neighbours, Manhattan, canMove, -1,
                                                   AStarNumbered(CellCount));
        if (!path) {
            state.SkipWithError("no path on the benchmark grid");
            return;
        }
        length = path->size() + 1;
        ++searches;
        benchmark::DoNotOptimize(path);
    }
    state.counters["steps"] = static_cast<double>(length);
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(std::max<std::size_t>(searches, 1));
}
BENCHMARK(BM_AStar_Components)->Unit(benchmark::kMicrosecond);

// The same search through the hash lookup, for graphs that do not number their nodes, with
// the walls left to canMove.
void BM_AStar_ComponentsHashed(benchmark::State& state) {
    const Grid& grid = SharedGrid();
    auto canMove = [&grid](int cell) { return grid.Free(cell); };
    std::size_t length = 0;
    for (auto _ : state) {
        auto path = AStarPathFinder<int>::FindPath(Start, Goal, GridNeighbours, Manhattan, canMove);
        if (!path) {
            state.SkipWithError("no path on the benchmark grid");
            return;
        }
        length = path->size() + 1;
        benchmark::DoNotOptimize(path);
    }
    state.counters["steps"] = static_cast<double>(length);
}
BENCHMARK(BM_AStar_ComponentsHashed)->Unit(benchmark::kMicrosecond);


struct FoundGoal {};

struct GoalVisitor : boost::default_astar_visitor {
    BoostVertex goal;
    std::size_t* examined;
    GoalVisitor(BoostVertex g, std::size_t* count) : goal(g), examined(count) {}
    template <typename G>
    void examine_vertex(BoostVertex v, const G&) {
        ++*examined;
        if (v == goal) throw FoundGoal{};
    }
};

struct ManhattanHeuristic : boost::astar_heuristic<BoostGrid, float> {
    float operator()(BoostVertex v) const { return Manhattan(static_cast<int>(v), Goal); }
};

void BM_AStar_BoostGraph(benchmark::State& state) {
    const Grid& grid = SharedGrid();
    const BoostGrid graph = MakeBoostGrid(grid);
    std::vector<BoostVertex> predecessors(CellCount);
    std::vector<float> distances(CellCount);
    std::size_t length = 0;
    std::size_t examined = 0;
    std::size_t searches = 0;
    for (auto _ : state) {
        ++searches;
        bool found = false;
        try {
            boost::astar_search(graph, Start, ManhattanHeuristic{},
                                boost::visitor(GoalVisitor(Goal, &examined))
                                    .predecessor_map(predecessors.data())
                                    .distance_map(distances.data()));
        } catch (const FoundGoal&) {
            found = true;
        }
        if (!found) {
            state.SkipWithError("no path on the benchmark grid");
            return;
        }
        // Walk the predecessors into a list, as our finder hands one back.
        std::vector<int> path;
        for (BoostVertex v = Goal; v != Start; v = predecessors[v]) path.push_back(static_cast<int>(v));
        length = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["steps"] = static_cast<double>(length);
    state.counters["expanded"] = static_cast<double>(examined) / static_cast<double>(std::max<std::size_t>(searches, 1));
}
BENCHMARK(BM_AStar_BoostGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
