#pragma once

#include "components/AStarOpenList.h"
#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <vector>

/// The working containers of AStarPathFinder<T> for a graph that numbers its nodes: every
/// node made so far, the open list, and one entry per graph node (by its number) naming the
/// node made for it. Entries carry the search's generation, so a new search clears nothing.
template <typename T>
class AStarDenseWorkSet {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    struct Node {
        T Step;
        std::uint32_t Parent;  // None for the start
        float G;
        float H;
        std::uint32_t OpenPos = None;  // place in the open list while open, None once closed
        std::uint32_t Number = None;   // the graph's number for Step once entered
        bool Closed() const { return OpenPos == None; }
        float F() const { return G + H; }
    };

    struct Found {
        std::uint32_t Node;
        bool Closed;
    };

    explicit AStarDenseWorkSet(std::size_t capacity) {
        m_Nodes.reserve(capacity);
        m_Open.Reserve(capacity);
    }

    /// Starts a search over a graph of `count` nodes.
    void Clear(std::size_t count) {
        m_Nodes.clear();
        m_Open.Clear();
        if (count > m_Entries.size()) m_Entries.resize(count, Entry{});
        if (++m_Generation == 0) {  // wrapped: old stamps could match again
            std::fill(m_Entries.begin(), m_Entries.end(), Entry{});
            m_Generation = 1;
        }
        m_Count = count;
    }

    Node& At(std::uint32_t index) { return m_Nodes[index]; }
    const Node& At(std::uint32_t index) const { return m_Nodes[index]; }
    bool OpenEmpty() const { return m_Open.Empty(); }

    /// Makes a node for the graph node numbered `number` and appends it to the open list;
    /// `indexed` also enters it under that number.
    std::uint32_t AddOpen(const T& step, std::size_t number, std::uint32_t parent, float g, float h, bool indexed) {
        auto index = static_cast<std::uint32_t>(m_Nodes.size());
        m_Nodes.push_back(Node{step, parent, g, h});
        m_Nodes.back().OpenPos = m_Open.Push(index, g + h);
        m_Nodes.back().Number = static_cast<std::uint32_t>(Checked(number));
        if (indexed) Index(index);
        return index;
    }

    /// Enters a node made with `indexed` false under its number.
    void Index(std::uint32_t index) {
        const Node& node = m_Nodes[index];
        m_Entries[node.Number] = Entry{m_Generation, node.Closed() ? index | ClosedBit : index};
    }

    /// The node for the graph node numbered `number`, or None.
    Found Find(std::size_t number) const {
        const Entry entry = m_Entries[Checked(number)];
        if (entry.Generation != m_Generation) return {None, false};
        return {entry.Node & ~ClosedBit, (entry.Node & ClosedBit) != 0};
    }

    /// Takes the next node off the open list and closes it.
    std::uint32_t PopBest() {
        AStarOpenList::Popped popped = m_Open.PopBest();
        if (popped.Moved != None) m_Nodes[popped.Moved].OpenPos = popped.MovedTo;
        Node& best = m_Nodes[popped.Node];
        best.OpenPos = None;
        Entry& entry = m_Entries[best.Number];
        if (entry.Generation == m_Generation) entry.Node |= ClosedBit;
        return popped.Node;
    }

    void Changed(std::uint32_t index) { m_Open.Changed(m_Nodes[index].OpenPos, m_Nodes[index].F()); }

private:
    static constexpr std::uint32_t ClosedBit = 0x80000000u;

    struct Entry {
        std::uint32_t Generation = 0;
        std::uint32_t Node = None;  // ClosedBit marks a closed node
    };

    std::size_t Checked(std::size_t number) const {
        if (number >= m_Count) {
            throw Engine::ArgumentOutOfRangeError("AStarPathFinder::FindPath: node number " + std::to_string(number) +
                                                  " is not below the graph's count " + std::to_string(m_Count));
        }
        return number;
    }

    std::vector<Node> m_Nodes;
    AStarOpenList m_Open;
    std::vector<Entry> m_Entries;  // by graph number
    std::size_t m_Count = 0;
    std::uint32_t m_Generation = 0;
};
