#pragma once

#include <cstddef>
#include <cstdint>

namespace Vesk::Serialize {

/// The layout of saved data. A file is the magic, one version byte and one object value.
/// Every value starts with a tag byte. Names (entry names and type names) are written once
/// and then referred to by number: a name reference is a varint, 0 followed by the new
/// name's text, or n + 1 for the n-th name already seen.
///
///     object: tag Object, type name ref, u32 entry count (little endian), (name ref, value)*
///     list:   tag List, varint count, value*        map: tag Map, varint count, (text, value)*
///     text:   tag Text, varint byte length, UTF-8 bytes
///     Int: zigzag varint   UInt: varint   Float: 4 bytes LE   Double: 8 bytes LE
struct BinaryFormat {
    static constexpr std::uint8_t Magic[4] = {'V', 'S', 'K', 'B'};
    static constexpr std::uint8_t Version = 1;

    enum Tag : std::uint8_t { Null = 0, False, True, Int, UInt, Float, Double, Text, List, Map, Object, TagCount };

    /// The bounds of saved data, the one definition both sides hold to: the reader refuses
    /// any input beyond them, and the writer refuses to encode anything beyond them, so
    /// every save it accepts loads again. Each object, list and map is one level of depth;
    /// a count is of list items, map pairs or object entries.
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxCount = std::size_t{1} << 24;
    static constexpr std::size_t MaxBytes = std::size_t{256} << 20;
};

}  // namespace Vesk::Serialize
