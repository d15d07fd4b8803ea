#pragma once

#include "components/AStarOpenList.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

/// The working containers of AStarPathFinder<T> for a graph that numbers its nodes: one
/// record per graph node, indexed by its number, and the open list. A node's number is its
/// index throughout, so a neighbour is looked up and updated in one record. Records carry
/// the search's generation, so a new search clears nothing.
template <typename T>
class AStarDenseWorkSet {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    struct Node {
        // The search that made it (older records are empty), and in the top bit whether
        // Find sees it (the start only once it is closed): one compare tells both.
        std::uint32_t Stamp = 0;
        std::uint32_t OpenPos = None;  // place in the open list while open, None once closed
        float G = 0.0f;
        float H = 0.0f;
        std::uint32_t Parent = None;  // None for the start
        T Step{};
        bool Closed() const { return OpenPos == None; }
        float F() const { return G + H; }
    };

    struct Found {
        std::uint32_t Node;
        bool Closed;
    };

    explicit AStarDenseWorkSet(std::size_t capacity) { m_Open.Reserve(capacity); }

    /// Starts a search over a graph of `count` nodes.
    void Clear(std::size_t count) {
        if (count >= None) OutOfRange(count, None);
        m_Open.Clear();
        if (count > m_Nodes.size()) m_Nodes.resize(count);
        if (++m_Generation == IndexedBit) {  // wrapped: old stamps could match again
            std::fill(m_Nodes.begin(), m_Nodes.end(), Node{});
            m_Generation = 1;
        }
        m_Count = count;
    }

    Node& At(std::uint32_t index) { return m_Nodes[index]; }
    const Node& At(std::uint32_t index) const { return m_Nodes[index]; }
    bool OpenEmpty() const { return m_Open.Empty(); }

    /// Makes the node numbered `number` and appends it to the open list; `indexed` also lets
    /// Find see it. Returns its index, which is its number.
    std::uint32_t AddOpen(const T& step, std::size_t number, std::uint32_t parent, float g, float h, bool indexed) {
        const auto index = static_cast<std::uint32_t>(Checked(number));
        Node& node = m_Nodes[index];
        node.Stamp = indexed ? m_Generation | IndexedBit : m_Generation;
        node.Parent = parent;
        node.G = g;
        node.H = h;
        node.Step = step;
        node.OpenPos = m_Open.Push(index, g + h);
        return index;
    }

    /// Lets Find see a node made with `indexed` false.
    void Index(std::uint32_t index) { m_Nodes[index].Stamp |= IndexedBit; }

    /// The node numbered `number`, or None.
    Found Find(std::size_t number) const {
        const Node& node = m_Nodes[Checked(number)];
        if (node.Stamp != (m_Generation | IndexedBit)) return {None, false};
        return {static_cast<std::uint32_t>(number), node.Closed()};
    }

    /// Takes the next node off the open list and closes it.
    std::uint32_t PopBest() {
        AStarOpenList::Popped popped = m_Open.PopBest();
        if (popped.Moved != None) m_Nodes[popped.Moved].OpenPos = popped.MovedTo;
        m_Nodes[popped.Node].OpenPos = None;
        return popped.Node;
    }

    void Changed(std::uint32_t index) { m_Open.Changed(m_Nodes[index].OpenPos, m_Nodes[index].F()); }

private:
    static constexpr std::uint32_t IndexedBit = 0x80000000u;

    std::size_t Checked(std::size_t number) const {
        if (number >= m_Count) [[unlikely]]
            OutOfRange(number, m_Count);
        return number;
    }
    // Kept out of line, so the check in the search loop stays one compare.
    [[noreturn, gnu::noinline, gnu::cold]] static void OutOfRange(std::size_t number, std::size_t count) {
        throw Engine::ArgumentOutOfRangeError("AStarPathFinder::FindPath: node number " + std::to_string(number) +
                                              " is not below the graph's count " + std::to_string(count));
    }

    std::vector<Node> m_Nodes;  // by graph number
    AStarOpenList m_Open;
    std::size_t m_Count = 0;
    std::uint32_t m_Generation = 0;
};
