#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

/// The open list of AStarPathFinder: an unordered list of node indices with swap-with-last
/// removal, whose next entry is the one with the smallest F, the earliest in the list among
/// equals. A heap keyed on (F, place in the list) finds exactly that entry without scanning.
class AStarOpenList {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    /// What PopBest took, and which entry it moved into the freed place (None if none).
    struct Popped {
        std::uint32_t Node;
        std::uint32_t Moved;
        std::uint32_t MovedTo;
    };

    void Reserve(std::size_t capacity) {
        m_Nodes.reserve(capacity);
        m_HeapPos.reserve(capacity);
        m_Heap.reserve(capacity);
    }
    void Clear() {
        m_Nodes.clear();
        m_HeapPos.clear();
        m_Heap.clear();
    }
    bool Empty() const { return m_Nodes.empty(); }

    /// Appends a node with its F; returns its place in the list.
    [[gnu::always_inline]] std::uint32_t Push(std::uint32_t node, float f) {
        auto pos = static_cast<std::uint32_t>(m_Nodes.size());
        m_Nodes.push_back(node);
        m_HeapPos.push_back(static_cast<std::uint32_t>(m_Heap.size()));
        m_Heap.push_back(MakeKey(f, pos));
        SiftUp(m_Heap.size() - 1);
        return pos;
    }

    /// Removes the next entry; the last entry takes its place in the list.
    [[gnu::always_inline]] Popped PopBest() {
        const auto pos = static_cast<std::uint32_t>(m_Heap.front());
        Popped popped{m_Nodes[pos], None, None};
        RemoveFromHeap(0);
        const auto lastPos = static_cast<std::uint32_t>(m_Nodes.size() - 1);
        if (pos != lastPos) {
            const std::uint32_t heapPos = m_HeapPos[lastPos];
            popped.Moved = m_Nodes[lastPos];
            popped.MovedTo = pos;
            m_Nodes[pos] = popped.Moved;
            m_Heap[heapPos] = (m_Heap[heapPos] & ~HeapKey{UINT32_MAX}) | pos;
            m_HeapPos[pos] = heapPos;
            SiftUp(heapPos);  // its place moved forward
        }
        m_Nodes.pop_back();
        m_HeapPos.pop_back();
        return popped;
    }

    /// Re-sorts the entry at `pos` after its F changed; its place in the list stays.
    void Changed(std::uint32_t pos, float f) {
        m_Heap[m_HeapPos[pos]] = MakeKey(f, pos);
        SiftUp(m_HeapPos[pos]);
        SiftDown(m_HeapPos[pos]);
    }

private:
    // A heap entry is its sort key: F in the high half as bits that sort like the float,
    // the place in the list in the low half, so ordering touches nothing else.
    using HeapKey = std::uint64_t;
    // Four children per entry: a shallower heap whose siblings share a cache line.
    static constexpr std::size_t Arity = 4;

    static HeapKey MakeKey(float f, std::uint32_t pos) {
        // Not-a-number sorts after every number and -0 with +0, so the order stays strict.
        if (std::isnan(f)) f = std::numeric_limits<float>::infinity();
        if (f == 0.0f) f = 0.0f;
        std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
        return (HeapKey{bits} << 32) | pos;
    }

    void Put(std::size_t heapPos, HeapKey key) {
        m_Heap[heapPos] = key;
        m_HeapPos[static_cast<std::uint32_t>(key)] = static_cast<std::uint32_t>(heapPos);
    }

    [[gnu::always_inline]] void SiftUp(std::size_t heapPos) {
        const HeapKey key = m_Heap[heapPos];
        while (heapPos > 0) {
            std::size_t parent = (heapPos - 1) / Arity;
            if (!(key < m_Heap[parent])) break;
            Put(heapPos, m_Heap[parent]);
            heapPos = parent;
        }
        Put(heapPos, key);
    }

    [[gnu::always_inline]] void SiftDown(std::size_t heapPos) {
        const HeapKey key = m_Heap[heapPos];
        const std::size_t size = m_Heap.size();
        while (true) {
            const std::size_t first = heapPos * Arity + 1;
            if (first >= size) break;
            std::size_t child = first;
            HeapKey childKey = m_Heap[first];
            const std::size_t end = std::min(first + Arity, size);
            for (std::size_t c = first + 1; c < end; ++c) {
                // Selects without branching: sibling order is unpredictable.
                const bool less = m_Heap[c] < childKey;
                child = less ? c : child;
                childKey = less ? m_Heap[c] : childKey;
            }
            if (!(childKey < key)) break;
            Put(heapPos, childKey);
            heapPos = child;
        }
        Put(heapPos, key);
    }

    void RemoveFromHeap(std::size_t heapPos) {
        const HeapKey last = m_Heap.back();
        m_Heap.pop_back();
        if (heapPos == m_Heap.size()) return;
        Put(heapPos, last);
        SiftUp(heapPos);
        SiftDown(m_HeapPos[static_cast<std::uint32_t>(last)]);
    }

    std::vector<std::uint32_t> m_Nodes;    // the list: node indices, in the order that breaks ties
    std::vector<std::uint32_t> m_HeapPos;  // heap place of each list entry
    std::vector<HeapKey> m_Heap;
};
