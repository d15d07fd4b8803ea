#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

/// Tells AStarPathFinder that a graph numbers its nodes 0 .. Count - 1, so the search keeps
/// its per-node state in arrays indexed by that number instead of a hash lookup. `Index` maps
/// a node to its number; a number at or past `Count` is an ArgumentOutOfRangeError.
template <typename IndexOf>
struct AStarNumbering {
    std::size_t Count;
    IndexOf Index;
};

/// The numbering of integer nodes that are their own numbers (cells of a grid by row).
struct AStarIdentityIndex {
    template <std::integral T>
    std::size_t operator()(T node) const {
        return static_cast<std::size_t>(static_cast<std::make_unsigned_t<T>>(node));
    }
};

inline AStarNumbering<AStarIdentityIndex> AStarNumbered(std::size_t count) { return {count, {}}; }
