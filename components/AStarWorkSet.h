#pragma once

#include "components/AStarOpenList.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

/// The working containers of AStarPathFinder<T>: every node made so far, the open list and
/// a lookup from value to node. Each graph value gets at most one node, so memory stays
/// bounded by the reachable node count; containers are cleared, not freed, between searches.
template <typename T, typename Hash, typename Equal>
class AStarWorkSet {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    struct Node {
        T Step;
        std::uint32_t Parent;  // None for the start
        float G;
        float H;
        std::uint32_t OpenPos = None;  // place in the open list while open, None once closed
        std::uint32_t Slot = None;     // place in the lookup once entered
        bool Closed() const { return OpenPos == None; }
        float F() const { return G + H; }
    };

    /// A lookup result: the node, and whether it is closed (read without touching the node).
    struct Found {
        std::uint32_t Node;
        bool Closed;
    };

    explicit AStarWorkSet(std::size_t capacity) {
        m_Nodes.reserve(capacity);
        m_Open.Reserve(capacity);
        Resize(TableSizeFor(capacity));
    }

    void Clear() {
        m_Nodes.clear();
        m_Open.Clear();
        std::fill(m_Table.begin(), m_Table.end(), Slot{});
        m_Indexed = 0;
    }

    Node& At(std::uint32_t index) { return m_Nodes[index]; }
    const Node& At(std::uint32_t index) const { return m_Nodes[index]; }
    bool OpenEmpty() const { return m_Open.Empty(); }

    /// Makes a node and appends it to the open list; `indexed` also enters it in the lookup.
    std::uint32_t AddOpen(const T& step, std::uint32_t parent, float g, float h, bool indexed) {
        auto index = static_cast<std::uint32_t>(m_Nodes.size());
        m_Nodes.push_back(Node{step, parent, g, h});
        m_Nodes.back().OpenPos = m_Open.Push(index, g + h);
        if (indexed) Index(index);
        return index;
    }

    /// Enters a node made with `indexed` false in the lookup.
    void Index(std::uint32_t index) {
        if ((m_Indexed + 1) * 2 > m_Table.size()) Grow();
        Place(index);
        ++m_Indexed;
    }

    /// The node for `step`, or None.
    Found Find(const T& step) const {
        const std::uint64_t hash = Mix(step);
        const std::size_t mask = m_Table.size() - 1;
        for (std::size_t i = Home(hash);; i = (i + 1) & mask) {
            const Slot& slot = m_Table[i];
            if (slot.Node == None) return {None, false};
            if (Matches(slot, hash, step)) return {slot.Node & ~ClosedBit, (slot.Node & ClosedBit) != 0};
        }
    }

    /// Takes the next node off the open list and closes it.
    std::uint32_t PopBest() {
        AStarOpenList::Popped popped = m_Open.PopBest();
        if (popped.Moved != None) m_Nodes[popped.Moved].OpenPos = popped.MovedTo;
        Node& best = m_Nodes[popped.Node];
        best.OpenPos = None;
        if (best.Slot != None) m_Table[best.Slot].Node |= ClosedBit;
        return popped.Node;
    }

    /// Re-sorts an open node after its G changed.
    void Changed(std::uint32_t index) { m_Open.Changed(m_Nodes[index].OpenPos, m_Nodes[index].F()); }

private:
    static constexpr std::uint32_t ClosedBit = 0x80000000u;
    // Small plain values sit in the slot itself, so a lookup never touches the nodes;
    // others keep part of the hash there, so most misses do not.
    static constexpr bool KeyInSlot = std::is_trivially_copyable_v<T> &&
                                      std::is_default_constructible_v<T> && sizeof(T) <= 8;
    struct KeySlot {
        std::uint32_t Node = None;  // ClosedBit marks a closed node
        T Key{};
    };
    struct TagSlot {
        std::uint32_t Node = None;
        std::uint32_t Tag = 0;
    };
    using Slot = std::conditional_t<KeyInSlot, KeySlot, TagSlot>;

    bool Matches(const Slot& slot, std::uint64_t hash, const T& step) const {
        if constexpr (KeyInSlot)
            return m_Equal(slot.Key, step);
        else
            return slot.Tag == static_cast<std::uint32_t>(hash) && m_Equal(m_Nodes[slot.Node & ~ClosedBit].Step, step);
    }

    static std::size_t TableSizeFor(std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2) size *= 2;
        return size;
    }

    // Fibonacci mixing spreads hashes that are plain counters (grid indices); the home slot
    // comes from the high bits, the tag from the low ones.
    std::uint64_t Mix(const T& step) const { return static_cast<std::uint64_t>(m_Hash(step)) * 0x9E3779B97F4A7C15ull; }
    std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> m_Shift); }

    void Place(std::uint32_t index) {
        Node& node = m_Nodes[index];
        const std::uint64_t hash = Mix(node.Step);
        const std::size_t mask = m_Table.size() - 1;
        std::size_t i = Home(hash);
        while (m_Table[i].Node != None) i = (i + 1) & mask;
        Slot& slot = m_Table[i];
        slot.Node = node.Closed() ? index | ClosedBit : index;
        if constexpr (KeyInSlot)
            slot.Key = node.Step;
        else
            slot.Tag = static_cast<std::uint32_t>(hash);
        node.Slot = static_cast<std::uint32_t>(i);
    }

    void Resize(std::size_t size) {
        m_Table.assign(size, Slot{});
        m_Shift = 64;
        for (std::size_t s = size; s > 1; s /= 2) --m_Shift;
    }

    void Grow() {
        std::vector<Slot> old = std::move(m_Table);
        Resize(old.size() * 2);
        for (const Slot& slot : old)
            if (slot.Node != None) Place(slot.Node & ~ClosedBit);
    }

    std::vector<Node> m_Nodes;
    AStarOpenList m_Open;
    std::vector<Slot> m_Table;  // open addressing over m_Nodes, size a power of two
    int m_Shift = 64;
    std::size_t m_Indexed = 0;
    [[no_unique_address]] Hash m_Hash;
    [[no_unique_address]] Equal m_Equal;
};
