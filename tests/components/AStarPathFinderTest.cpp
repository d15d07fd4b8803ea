/*
 * Pins down what a caller can observe of the path finder: the path, the order in which nodes are
 * expanded and canMove is asked, the loop limit and the errors. Many tests fill a Graph and call
 * its Find, which records the expansions. A randomised test holds the finder, with both of its
 * lookups, against ReferenceSearch, a plain version of the same algorithm. Paths leave out start
 * and end unless the border form is used, so an empty path means the two are adjacent, while
 * nullopt means that none was found.
 */
#include "components/AStarPathFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Finder = AStarPathFinder<int>;
using Path = std::optional<std::vector<int>>;

// A small explicit graph: ordered neighbour lists and symmetric distances (default 1).
// Every expansion asks for neighbours once, so `expanded` records the expansion order.
struct Graph {
    std::map<int, std::vector<int>> edges;
    // Keyed by ordered pair. Distance stores both directions, so a lookup works whichever node is
    // named first.
    std::map<std::pair<int, int>, float> distances;
    std::vector<int> blocked;
    std::vector<int> expanded;

    void Distance(int a, int b, float d) {
        distances[{a, b}] = d;
        distances[{b, a}] = d;
    }

    // Clears the record first, so `expanded` describes the latest call. A maxLoop of -1 sets no
    // limit.
    Path Find(int start, int end, int maxLoop = -1, bool border = false) {
        expanded.clear();
        auto neighbours = [this](int t) {
            expanded.push_back(t);
            // The map's operator[] gives a node without listed edges an empty list, so dead ends
            // need no entry.
            return edges[t];
        };
        auto distance = [this](int a, int b) {
            auto it = distances.find({a, b});
            // The same function serves as step cost and as estimate to the end, so a pair that is
            // not listed counts 1 in both roles.
            return it == distances.end() ? 1.0f : it->second;
        };
        auto canMove = [this](int t) { return std::find(blocked.begin(), blocked.end(), t) == blocked.end(); };
        return border ? Finder::FindPathIncludeBorder(start, end, neighbours, distance, canMove, maxLoop)
                      : Finder::FindPath(start, end, neighbours, distance, canMove, maxLoop);
    }
};

TEST(AStarPathFinder, StartEqualToEndGivesNone) {
    Graph g;
    g.edges[1] = {2};
    EXPECT_EQ(g.Find(1, 1), std::nullopt);
    EXPECT_EQ(g.Find(1, 1, -1, true), std::nullopt);
    EXPECT_TRUE(g.expanded.empty());
}

TEST(AStarPathFinder, AdjacentEndEndsTheSearchAtOnce) {
    // The goal is tested when generated: the expensive direct edge wins over the cheap
    // detour, later neighbours are never looked at, and the goal is never asked canMove.
    Graph g;
    g.edges[0] = {9, 1};
    g.edges[1] = {9};
    g.Distance(0, 9, 100.0f);
    g.blocked = {9};
    // An empty path, not nullopt: the end was found and no node lies between.
    EXPECT_EQ(g.Find(0, 9), std::vector<int>{});
    EXPECT_EQ(g.Find(0, 9, -1, true), (std::vector<int>{0, 9}));
    EXPECT_EQ(g.expanded, std::vector<int>{0});
}

TEST(AStarPathFinder, MaxLoopBoundsTheExpansions) {
    Graph g;  // a chain 0 - 1 - 2 - 3 - 4
    for (int i = 0; i < 4; ++i) g.edges[i] = {i + 1};
    EXPECT_EQ(g.Find(0, 4, 0), std::nullopt);
    EXPECT_TRUE(g.expanded.empty());
    // Three expansions cover 0, 1 and 2. Node 4 comes up as a neighbour of 3, so the search needs
    // a fourth.
    EXPECT_EQ(g.Find(0, 4, 3), std::nullopt);
    EXPECT_EQ(g.expanded.size(), 3u);
    EXPECT_EQ(g.Find(0, 4, 4), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.Find(0, 4, -1, true), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(AStarPathFinder, EqualCostsExpandTheEarlierOpenNodeFirst) {
    Graph g;
    g.edges[0] = {1, 2};
    g.edges[1] = {9};
    g.edges[2] = {9};
    // Nodes 1 and 2 both score 1 + 1 = 2, so the order of the neighbour list decides. Reversing
    // the list below reverses the choice.
    EXPECT_EQ(g.Find(0, 9), std::vector<int>{1});
    g.edges[0] = {2, 1};
    EXPECT_EQ(g.Find(0, 9), std::vector<int>{2});
}

TEST(AStarPathFinder, CheaperParentLowersTheCostAndTheChoice) {
    // 2 is first reached at cost 5, then through 1 at cost 2; with its lowered cost it is
    // expanded before 3 (cost 4) and the path runs through 1.
    Graph g;
    g.edges[0] = {1, 2, 3};
    g.edges[1] = {2};
    g.edges[2] = {9};
    g.edges[3] = {9};
    g.Distance(0, 1, 1.0f);
    g.Distance(0, 2, 5.0f);
    g.Distance(0, 3, 4.0f);
    g.Distance(1, 2, 1.0f);
    // With a zero estimate to the end, F equals G for these nodes. Once 1 is expanded, 2 stands at
    // 2 against 4 for node 3.
    for (int v : {1, 2, 3}) g.Distance(v, 9, 0.0f);
    EXPECT_EQ(g.Find(0, 9), (std::vector<int>{1, 2}));
    EXPECT_EQ(g.expanded, (std::vector<int>{0, 1, 2}));
}

TEST(AStarPathFinder, BlockedNodesAreNeverEntered) {
    Graph g;
    g.edges[0] = {1, 2};
    g.edges[1] = {9};
    g.edges[2] = {3};
    g.edges[3] = {9};
    g.blocked = {1};
    // The way through 1 has one node fewer, so a search that ignored canMove would return {1}.
    EXPECT_EQ(g.Find(0, 9), (std::vector<int>{2, 3}));
}

TEST(AStarPathFinder, NoPathEndsAfterEveryReachableNodeOnce) {
    // A cyclic component of five nodes, fully connected, that does not hold the goal.
    Graph g;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            if (a != b) g.edges[a].push_back(b);
    EXPECT_EQ(g.Find(0, 9), std::nullopt);
    // The order does not matter here. A node expanded twice would still show after sorting, as an
    // extra entry.
    std::vector<int> sorted = g.expanded;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(AStarPathFinder, UnboundedCostsStillExpandEveryNode) {
    // Every F is infinite or not a number; a node is still chosen each round.
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Graph g;
        g.edges[0] = {1, 2};
        g.edges[1] = {3};
        g.edges[2] = {3};
        g.edges[3] = {4};
        // Reaching up to 9 makes the estimates to the goal bad as well, not just the step costs.
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 10; ++b) g.Distance(a, b, bad);
        EXPECT_EQ(g.Find(0, 9), std::nullopt);
        EXPECT_EQ(g.expanded.size(), 5u);
        // Completes a way to the goal. It is recognised when it comes up as a neighbour, so its
        // unusable cost does not hide it.
        g.edges[4] = {9};
        EXPECT_TRUE(g.Find(0, 9).has_value());
    }
}

TEST(AStarPathFinder, CallbackErrorsPropagateAndLeaveTheFinderUsable) {
    auto distance = [](int, int) { return 1.0f; };
    auto canMove = [](int) { return true; };
    auto throwing = [](int) -> std::vector<int> { throw std::runtime_error("graph broke"); };
    EXPECT_THROW(Finder::FindPath(0, 9, throwing, distance, canMove), std::runtime_error);

    // Starts a second search of the same finder type from inside a callback of the first. That is
    // refused, and the error leaves through the outer call.
    auto reentering = [&](int t) {
        Finder::FindPath(t, t + 1, [](int) { return std::vector<int>{}; }, distance, canMove);
        return std::vector<int>{};
    };
    EXPECT_THROW(Finder::FindPath(0, 9, reentering, distance, canMove), Engine::InvalidOperationError);

    // Both searches above were cut short by an exception. This one would go wrong if they had left
    // open nodes or a busy mark behind.
    Graph g;
    g.edges[0] = {1};
    g.edges[1] = {9};
    EXPECT_EQ(g.Find(0, 9), std::vector<int>{1});
}

struct Cell {
    int X;
    int Y;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    // Cells with Y from 0 to 7918 get distinct numbers before hashing, for example {2, 3} gives
    // 15841, so the small grids here have no clashes at this stage.
    std::size_t operator()(const Cell& c) const { return std::hash<int>{}(c.X * 7919 + c.Y); }
};

TEST(AStarPathFinder, FindsAShortestWayThroughAMaze) {
    const std::vector<std::string> maze = {
        "S.#....",
        ".##.##.",
        "....#..",
        "##.##.#",
        "......E",
    };
    // Rows are picked by Y and columns by X, so {6, 4} is the 'E' in the last row. There is no
    // range check; the neighbours callback keeps cells inside 7 x 5.
    auto at = [&](Cell c) { return maze[static_cast<std::size_t>(c.Y)][static_cast<std::size_t>(c.X)]; };
    auto neighbours = [&](Cell c) {
        std::vector<Cell> out;
        const Cell steps[] = {{c.X + 1, c.Y}, {c.X - 1, c.Y}, {c.X, c.Y + 1}, {c.X, c.Y - 1}};
        for (Cell n : steps)
            if (n.X >= 0 && n.Y >= 0 && n.X < 7 && n.Y < 5) out.push_back(n);
        return out;
    };
    // On a grid with four directions and unit steps this never exceeds the real walk, which is
    // what lets the test demand a shortest path.
    auto manhattan = [](Cell a, Cell b) { return static_cast<float>(std::abs(a.X - b.X) + std::abs(a.Y - b.Y)); };
    auto canMove = [&](Cell c) { return at(c) != '#'; };

    auto path = AStarPathFinder<Cell, CellHash>::FindPathIncludeBorder({0, 0}, {6, 4}, neighbours, manhattan,
                                                                     canMove);
    ASSERT_TRUE(path.has_value());
    // The ends are 6 columns and 4 rows apart, so no walk is shorter than ten steps. With both
    // ends included that makes eleven cells.
    ASSERT_EQ(path->size(), 11u);  // the shortest walk has ten steps
    for (std::size_t i = 0; i < path->size(); ++i) {
        EXPECT_NE(at((*path)[i]), '#');
        if (i > 0) {
            EXPECT_EQ(manhattan((*path)[i - 1], (*path)[i]), 1.0f);
        }
    }
}

// The search as written down: a plain open list scanned for the smallest F (earliest of
// equals, then swapped with the last node), a value map and a closed set.
struct ReferenceSearch {
    struct Node {
        int Step;
        int Parent;  // index into nodes, -1 for the start
        // G is the cost from the start along Parent and may be lowered later. H is the estimate to
        // the end and stays as set when the node is made.
        float G;
        float H;
    };

    template <typename N, typename D, typename C>
    static Path Run(int start, int end, N&& neighbours, D&& distance, C&& canMove) {
        if (start == end) return std::nullopt;
        std::vector<Node> nodes{{start, -1, 0.0f, 0.0f}};
        std::vector<int> openList{0};
        std::unordered_map<int, int> openSet;
        std::unordered_set<int> closeList;
        while (!openList.empty()) {
            if (openList.size() > 1) {
                std::size_t best = 0;
                // Starts at the largest finite float. If all F values are infinite or not a
                // number, none compares smaller and the first open node is taken.
                float min = 3.4028235e38f;
                for (std::size_t i = 0; i < openList.size(); ++i) {
                    const Node& n = nodes[static_cast<std::size_t>(openList[i])];
                    if (n.G + n.H < min) {
                        min = n.G + n.H;
                        best = i;
                    }
                }
                // Moves the last node into the gap, which changes later ties. Taking a from [a, b,
                // c] leaves [c, b], so c now comes before b. The finder has to reproduce this
                // order too.
                std::swap(openList[best], openList.back());
            }
            const int current = openList.back();
            openList.pop_back();
            // A copy, because the push_back below may reallocate `nodes` while cur is still in
            // use.
            const Node cur = nodes[static_cast<std::size_t>(current)];
            closeList.insert(cur.Step);
            for (int v : neighbours(cur.Step)) {
                // Tested before canMove, so a blocked end can still be reached.
                if (v == end) {
                    std::vector<int> path;
                    // Follows the parents back until the start, whose Parent is -1, and so leaves
                    // it out. Inserting at the front puts the path in walking order.
                    for (int i = current; nodes[static_cast<std::size_t>(i)].Parent >= 0;
                         i = nodes[static_cast<std::size_t>(i)].Parent)
                        path.insert(path.begin(), nodes[static_cast<std::size_t>(i)].Step);
                    return path;
                }
                // canMove is asked first, even for closed nodes. Swapping the two tests would keep
                // the path but change the sequence of questions that the comparison below checks.
                if (!canMove(v) || closeList.contains(v)) continue;
                float g = cur.G + distance(v, cur.Step);
                // Entries are not erased when a node is expanded. Closed nodes were skipped above,
                // so an entry found here still belongs to an open node.
                if (auto found = openSet.find(v); found != openSet.end()) {
                    Node& n = nodes[static_cast<std::size_t>(found->second)];
                    if (n.G > g) {
                        n.G = g;
                        n.Parent = current;
                    }
                    continue;
                }
                nodes.push_back({v, current, g, distance(v, end)});
                openSet[v] = static_cast<int>(nodes.size() - 1);
                openList.push_back(static_cast<int>(nodes.size() - 1));
            }
        }
        return std::nullopt;
    }
};

TEST(AStarPathFinder, ExpandsInTheSameOrderAsThePlainListScan) {
    // Small integer distances make many equal F values, so the order of ties is exercised;
    // some nodes are blocked (the goal among them at times, which must not matter). Both
    // lookups, by hash and by node number, are checked against the plain scan.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const int count = 20 + static_cast<int>(random() % 300);
        std::vector<std::vector<int>> edges(static_cast<std::size_t>(count));
        // Gives each node zero to four neighbours. Repeats and links to itself can occur and are
        // meant to be handled.
        for (auto& list : edges)
            for (unsigned k = random() % 5; k > 0; --k) list.push_back(static_cast<int>(random() % count));
        std::vector<float> weights(static_cast<std::size_t>(count * count));
        for (auto& w : weights) w = static_cast<float>(random() % 4);
        std::vector<char> blocked(static_cast<std::size_t>(count));
        const unsigned blockedShare = random() % 40;  // percent
        for (auto& b : blocked) b = random() % 100 < blockedShare ? 1 : 0;
        auto distance = [&](int a, int b) {
            // Ordering the pair makes the distance symmetric, so the argument order used by a
            // search has no effect.
            return weights[static_cast<std::size_t>(std::min(a, b) * count + std::max(a, b))];
        };
        std::vector<int> asked;
        auto canMove = [&](int t) {
            asked.push_back(t);
            return blocked[static_cast<std::size_t>(t)] == 0;
        };
        // Makes a neighbours callback that logs its calls into the given list, so that each search
        // has its own expansion order to compare.
        auto record = [&edges](std::vector<int>& into) {
            return [&edges, &into](int t) {
                into.push_back(t);
                return edges[static_cast<std::size_t>(t)];
            };
        };
        const int end = static_cast<int>(random() % count);
        // About a quarter of the seeds get a limit from 0 to 29, the others none.
        const int maxLoop = random() % 4 == 0 ? static_cast<int>(random() % 30) : -1;
        std::vector<int> reference, hashed, dense;
        Path expected = ReferenceSearch::Run(0, end, record(reference), distance, canMove);
        const std::vector<int> referenceAsked = std::exchange(asked, {});
        // The reference has no limit, so a seed where it needed more expansions than maxLoop
        // cannot be compared. With a limit of 10, a reference of 10 expansions is kept and one of
        // 11 is skipped.
        if (maxLoop >= 0 && reference.size() > static_cast<std::size_t>(maxLoop)) continue;

        Path byHash = Finder::FindPath(0, end, record(hashed), distance, canMove, maxLoop);
        EXPECT_EQ(byHash, expected);
        EXPECT_EQ(hashed, reference);
        EXPECT_EQ(std::exchange(asked, {}), referenceAsked);

        // The same search with nodes looked up by number. All nodes lie in 0 to count - 1, as this
        // form requires.
        Path byNumber = Finder::FindPath(0, end, record(dense), distance, canMove, maxLoop,
                                         AStarNumbered(static_cast<std::size_t>(count)));
        EXPECT_EQ(byNumber, expected);
        EXPECT_EQ(dense, reference);
        EXPECT_EQ(std::exchange(asked, {}), referenceAsked);
    }
}

TEST(AStarPathFinder, NumberedGraphsRefuseNumbersPastTheirCount) {
    auto neighbours = [](int t) { return std::vector<int>{t + 1}; };
    auto distance = [](int, int) { return 1.0f; };
    auto canMove = [](int) { return true; };
    // A count of 5 admits 0 to 4. The chain runs into 5 long before it could reach 9.
    EXPECT_THROW(Finder::FindPath(0, 9, neighbours, distance, canMove, -1, AStarNumbered(5)),
                 Engine::ArgumentOutOfRangeError);
    // A later search of another size starts clean, and the border form takes a numbering too.
    EXPECT_EQ(Finder::FindPathIncludeBorder(0, 3, neighbours, distance, canMove, -1, AStarNumbered(4)),
              (std::vector<int>{0, 1, 2, 3}));
    // Numbers a grid of 4 columns and 3 rows from 0 to 11; the goal {3, 2} gets 2 * 4 + 3 = 11,
    // the last valid number.
    AStarNumbering<int (*)(const Cell&)> byCell{12, [](const Cell& c) { return c.Y * 4 + c.X; }};
    auto cellNeighbours = [](Cell c) {
        std::vector<Cell> out;
        if (c.X + 1 < 4) out.push_back({c.X + 1, c.Y});
        if (c.Y + 1 < 3) out.push_back({c.X, c.Y + 1});
        return out;
    };
    auto manhattan = [](Cell a, Cell b) { return static_cast<float>(std::abs(a.X - b.X) + std::abs(a.Y - b.Y)); };
    auto path = AStarPathFinder<Cell, CellHash>::FindPath({0, 0}, {3, 2}, cellNeighbours, manhattan,
                                                          [](Cell) { return true; }, -1, byCell);
    ASSERT_TRUE(path.has_value());
    // Three steps right and two down make six cells, less the two ends.
    EXPECT_EQ(path->size(), 4u);
}

TEST(AStarPathFinder, LargerValuesAndManyNodesWork) {
    // Text nodes along a long chain with side branches: values too large to sit in the
    // lookup itself, and enough nodes to make the lookup grow.
    auto name = [](int i) { return "n" + std::to_string(i); };
    auto number = [](const std::string& s) { return std::stoi(s.substr(1)); };
    auto neighbours = [&](const std::string& s) {
        int i = number(s);
        return std::vector<std::string>{name(i + 1), name(i + 1000)};
    };
    // Taken modulo 1000, so a side node is as far from the goal as its parent and costs nothing to
    // enter. From n0, n1 scores 1 + 599 and n1000 scores 0 + 600, a tie that draws the search into
    // the side branches as well.
    auto distance = [&](const std::string& a, const std::string& b) {
        return static_cast<float>(std::abs(number(a) % 1000 - number(b) % 1000));
    };
    // Bounds the graph, which would otherwise go on without end.
    auto canMove = [&](const std::string& s) { return number(s) < 2000; };
    auto path = AStarPathFinder<std::string>::FindPath(name(0), name(600), neighbours, distance, canMove);
    ASSERT_TRUE(path.has_value());
    // Numbers only rise along an edge, so a side branch cannot come back to n600 and the path has
    // to be n1 to n599.
    ASSERT_EQ(path->size(), 599u);
    EXPECT_EQ(path->front(), "n1");
    EXPECT_EQ(path->back(), "n599");
}

}  // namespace
