#pragma once

#include "components/AStarWorkSet.h"
#include "engine/core/Error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

/// A* search over any graph whose nodes are values of T (grid cells, waypoints).
/// The caller supplies the graph: `getNeighbors(t)` yields a range of T, `getDistance(a, b)`
/// is both the step cost and the estimate to the goal, `canMove(t)` says whether t may be
/// entered. The goal is tested when it is generated, never with `canMove`, so the path found
/// is not always the cheapest. Working containers are reused between searches, one set per
/// T and thread; a search must not re-enter `FindPath` for the same T from a callback.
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

    /// FindPath with start in front and end appended; none when FindPath gives none.
    template <typename GetNeighbors, typename GetDistance, typename CanMove>
    static std::optional<std::vector<T>> FindPathIncludeBorder(const T& start, const T& end,
                                                               GetNeighbors&& getNeighbors,
                                                               GetDistance&& getDistance, CanMove&& canMove,
                                                               int maxLoop = -1);

private:
    using Work = AStarWorkSet<T, Hash, Equal>;
    static constexpr std::size_t InitialCapacity = 100;

    struct ThreadWork {
        Work work{InitialCapacity};
        bool busy = false;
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

    static std::vector<T> BuildPath(const Work& work, std::uint32_t from) {
        std::vector<T> path;
        for (std::uint32_t i = from; work.At(i).Parent != Work::None; i = work.At(i).Parent)
            path.push_back(work.At(i).Step);
        return {path.rbegin(), path.rend()};
    }
};

template <typename T, typename Hash, typename Equal>
template <typename GetNeighbors, typename GetDistance, typename CanMove>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::FindPath(const T& start, const T& end,
                                                                        GetNeighbors&& getNeighbors,
                                                                        GetDistance&& getDistance,
                                                                        CanMove&& canMove, int maxLoop) {
    Equal equal;
    if (equal(start, end)) return std::nullopt;

    ThreadWork& shared = Shared();
    BusyGuard guard(shared);
    Work& work = shared.work;
    work.Clear();
    // The start sits in the open list only; it joins the lookup once it is closed.
    work.AddOpen(start, Work::None, 0.0f, 0.0f, false);

    for (int n = 0; !work.OpenEmpty() && (maxLoop < 0 || n < maxLoop); ++n) {
        const std::uint32_t current = work.PopBest();
        if (current == 0) work.Index(0);

        // Copies: adding nodes below may move the node storage.
        const T currentStep = work.At(current).Step;
        const float currentG = work.At(current).G;
        for (auto&& v : getNeighbors(currentStep)) {
            if (equal(v, end)) return BuildPath(work, current);
            if (!canMove(v)) continue;
            const auto found = work.Find(v);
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
            work.AddOpen(v, current, g, h, true);
        }
    }
    return std::nullopt;
}

template <typename T, typename Hash, typename Equal>
template <typename GetNeighbors, typename GetDistance, typename CanMove>
std::optional<std::vector<T>> AStarPathFinder<T, Hash, Equal>::FindPathIncludeBorder(
    const T& start, const T& end, GetNeighbors&& getNeighbors, GetDistance&& getDistance, CanMove&& canMove,
    int maxLoop) {
    auto path = FindPath(start, end, std::forward<GetNeighbors>(getNeighbors),
                         std::forward<GetDistance>(getDistance), std::forward<CanMove>(canMove), maxLoop);
    if (!path) return std::nullopt;
    path->insert(path->begin(), start);
    path->push_back(end);
    return path;
}
