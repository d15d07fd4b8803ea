#pragma once

#include "components/AStarDenseWorkSet.h"
#include "components/AStarNumbering.h"
#include "components/AStarWorkSet.h"
#include "engine/core/Error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

/// A* search over any graph whose nodes are values of T (grid cells, waypoints).
/// The caller supplies the graph: `getNeighbors(t)` yields a range of T, `getDistance(a, b)`
/// is both the step cost and the estimate to the goal, `canMove(t)` says whether t may be
/// entered. The goal is tested when it is generated, never with `canMove`, so the path found
/// is not always the cheapest. Working containers are reused between searches, one set per
/// T and thread; a search must not re-enter `FindPath` for the same T from a callback.
/// A graph that numbers its nodes passes an AStarNumbering: the search then indexes arrays
/// by node number where it would look values up, and expands the very same nodes in the
/// same order.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class AStarPathFinder {
public:
    AStarPathFinder() = delete;

    /// The nodes strictly between start and end in walking order (empty when they are
    /// neighbours); none when start equals end, no path exists or `maxLoop` expansions
    /// (negative: no limit) were spent.
    template <typename GetNeighbors, typename GetDistance, typename CanMove>
    static std::optional<std::vector<T>> FindPath(const T& start, const T& end, GetNeighbors&& getNeighbors,
                                                  GetDistance&& getDistance, CanMove&& canMove, int maxLoop = -1);

    /// FindPath over a numbered graph (see AStarNumbering).
    template <typename GetNeighbors, typename GetDistance, typename CanMove, typename IndexOf>
    static std::optional<std::vector<T>> FindPath(const T& start, const T& end, GetNeighbors&& getNeighbors,
                                                  GetDistance&& getDistance, CanMove&& canMove, int maxLoop,
                                                  const AStarNumbering<IndexOf>& numbering);

    /// FindPath with start in front and end appended; none when FindPath gives none.
    template <typename GetNeighbors, typename GetDistance, typename CanMove, typename... Numbering>
    static std::optional<std::vector<T>> FindPathIncludeBorder(const T& start, const T& end,
                                                               GetNeighbors&& getNeighbors,
                                                               GetDistance&& getDistance, CanMove&& canMove,
                                                               int maxLoop = -1, const Numbering&... numbering);

private:
    using HashedWork = AStarWorkSet<T, Hash, Equal>;
    using DenseWork = AStarDenseWorkSet<T>;
    static constexpr std::size_t InitialCapacity = 100;

    struct ThreadWork {
        HashedWork hashed{InitialCapacity};
        DenseWork dense{InitialCapacity};
        bool busy = false;  // one search at a time, of either kind
    };

    static ThreadWork& Shared() {
        thread_local ThreadWork shared;
        return shared;
    }

    class BusyGuard {
    public:
        explicit BusyGuard(ThreadWork& shared) : m_Shared(shared) {
            if (m_Shared.busy)
                throw Engine::InvalidOperationError("AStarPathFinder::FindPath: re-entered from a callback");
            m_Shared.busy = true;
        }
        ~BusyGuard() { m_Shared.busy = false; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

    private:
        ThreadWork& m_Shared;
    };

    template <typename Work>
    static std::vector<T> BuildPath(const Work& work, std::uint32_t from) {
        std::vector<T> path;
        for (std::uint32_t i = from; work.At(i).Parent != Work::None; i = work.At(i).Parent)
            path.push_back(work.At(i).Step);
        return {path.rbegin(), path.rend()};
    }

    /// The search itself, over either work set; `keyOf` gives what the work set finds a node by.
    template <typename Work, typename KeyOf, typename GetNeighbors, typename GetDistance, typename CanMove>
    static std::optional<std::vector<T>> Search(Work& work, KeyOf&& keyOf, const T& start, const T& end,
                                                GetNeighbors&& getNeighbors, GetDistance&& getDistance,
                                                CanMove&& canMove, int maxLoop);
};

template <typename T, typename Hash, typename Equal>
template <typename GetNeighbors, typename GetDistance, typename CanMove>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::FindPath(const T& start, const T& end,
                                                                        GetNeighbors&& getNeighbors,
                                                                        GetDistance&& getDistance,
                                                                        CanMove&& canMove, int maxLoop) {
    if (Equal{}(start, end)) return std::nullopt;
    ThreadWork& shared = Shared();
    BusyGuard guard(shared);
    shared.hashed.Clear();
    return Search(shared.hashed, [](const T& v) -> const T& { return v; }, start, end, getNeighbors, getDistance,
                  canMove, maxLoop);
}

template <typename T, typename Hash, typename Equal>
template <typename GetNeighbors, typename GetDistance, typename CanMove, typename IndexOf>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::FindPath(const T& start, const T& end,
                                                                        GetNeighbors&& getNeighbors,
                                                                        GetDistance&& getDistance,
                                                                        CanMove&& canMove, int maxLoop,
                                                                        const AStarNumbering<IndexOf>& numbering) {
    if (Equal{}(start, end)) return std::nullopt;
    ThreadWork& shared = Shared();
    BusyGuard guard(shared);
    shared.dense.Clear(numbering.Count);
    return Search(shared.dense, [&numbering](const T& v) { return static_cast<std::size_t>(numbering.Index(v)); },
                  start, end, getNeighbors, getDistance, canMove, maxLoop);
}

template <typename T, typename Hash, typename Equal>
template <typename Work, typename KeyOf, typename GetNeighbors, typename GetDistance, typename CanMove>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::Search(Work& work, KeyOf&& keyOf, const T& start,
                                                                      const T& end, GetNeighbors&& getNeighbors,
                                                                      GetDistance&& getDistance, CanMove&& canMove,
                                                                      int maxLoop) {
    constexpr bool Dense = std::is_same_v<Work, DenseWork>;
    Equal equal;
    auto addOpen = [&](const T& step, const auto& key, std::uint32_t parent, float g, float h, bool indexed) {
        if constexpr (Dense)
            return work.AddOpen(step, key, parent, g, h, indexed);
        else
            return work.AddOpen(step, parent, g, h, indexed);
    };
    // The start sits in the open list only; it joins the lookup once it is closed.
    const std::uint32_t startNode = addOpen(start, keyOf(start), Work::None, 0.0f, 0.0f, false);

    for (int n = 0; !work.OpenEmpty() && (maxLoop < 0 || n < maxLoop); ++n) {
        const std::uint32_t current = work.PopBest();
        if (current == startNode) work.Index(startNode);

        // Copies: adding nodes below may move the node storage.
        const T currentStep = work.At(current).Step;
        const float currentG = work.At(current).G;
        for (auto&& v : getNeighbors(currentStep)) {
            if (equal(v, end)) return BuildPath(work, current);
            if (!canMove(v)) continue;
            decltype(auto) key = keyOf(v);
            const auto found = work.Find(key);
            if (found.Closed) continue;
            if (found.Node != Work::None) {
                auto& node = work.At(found.Node);
                float g = currentG + static_cast<float>(getDistance(v, currentStep));
                if (node.G > g) {
                    node.Parent = current;
                    node.G = g;
                    work.Changed(found.Node);
                }
                continue;
            }
            float g = currentG + static_cast<float>(getDistance(v, currentStep));
            float h = static_cast<float>(getDistance(v, end));
            addOpen(v, key, current, g, h, true);
        }
    }
    return std::nullopt;
}

template <typename T, typename Hash, typename Equal>
template <typename GetNeighbors, typename GetDistance, typename CanMove, typename... Numbering>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::FindPathIncludeBorder(
    const T& start, const T& end, GetNeighbors&& getNeighbors, GetDistance&& getDistance, CanMove&& canMove,
    int maxLoop, const Numbering&... numbering) {
    static_assert(sizeof...(Numbering) <= 1, "FindPathIncludeBorder takes at most one numbering");
    auto path = FindPath(start, end, std::forward<GetNeighbors>(getNeighbors),
                         std::forward<GetDistance>(getDistance), std::forward<CanMove>(canMove), maxLoop,
                         numbering...);
    if (!path) return std::nullopt;
    path->insert(path->begin(), start);
    path->push_back(end);
    return path;
}
