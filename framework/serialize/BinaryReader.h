#pragma once

#include "framework/serialize/BinaryFormat.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Vesk::Serialize {

/// Decodes values, checking every length, count and nesting depth against the bytes left
/// and the bounds of BinaryFormat. Any fault throws Engine::FormatError naming the byte.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) : m_Data(data) {}

    std::uint8_t Tag() {
        if (m_At < m_Data.size() && m_Data[m_At] < BinaryFormat::TagCount) return m_Data[m_At++];
        return TagSlow();
    }
    /// The next tag without taking it.
    std::uint8_t PeekTag();
    std::int64_t Int();
    std::uint64_t UInt();
    float Float();
    double Double();
    std::string Text();
    /// A count of items of at least `minBytes` each, all of which must fit in what is left.
    std::size_t Count(std::size_t minBytes);
    std::uint32_t EntryCount();
    /// A name stays where it is for the reader's life, however many names follow it.
    const std::string& NameRef() { return m_Names[NameIndex()]; }
    /// The number of the name referred to next (reading a new name if it is one).
    std::size_t NameIndex() {
        // A one-byte reference to a name already seen: the common case.
        if (m_At < m_Data.size() && m_Data[m_At] != 0 && m_Data[m_At] < 0x80 && m_Data[m_At] <= m_NameCount)
            return static_cast<std::size_t>(m_Data[m_At++] - 1);
        return NameIndexSlow();
    }
    const std::string& NameAt(std::size_t index) const { return m_Names[index]; }
    /// A slot per name for a caller's lookups (SerializableObj keeps class and member there).
    std::pair<const void*, const void*>& Memo(std::size_t index) {
        if (index >= m_Memo.size()) m_Memo.resize(m_Names.size());
        return m_Memo[index];
    }
    /// Skips one value whose tag was already read.
    void Skip(std::uint8_t tag);

    std::size_t Position() const { return m_At; }
    std::size_t Remaining() const { return m_Data.size() - m_At; }
    [[noreturn]] void Fail(const std::string& what) const;

    /// Holds one level of nesting while it lives.
    class Nest {
    public:
        explicit Nest(BinaryReader& r);
        ~Nest() { --m_Reader.m_Depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        BinaryReader& m_Reader;
    };

private:
    std::uint8_t Byte();
    std::uint64_t Varint() {
        if (m_At < m_Data.size() && m_Data[m_At] < 0x80) return m_Data[m_At++];
        return VarintLong();
    }
    std::uint64_t VarintLong();
    std::uint8_t TagSlow();
    std::size_t NameIndexSlow();
    void Need(std::size_t n, const char* what);

    std::span<const std::uint8_t> m_Data;
    std::size_t m_At = 0;
    int m_Depth = 0;
    std::deque<std::string> m_Names;  // a deque: references to names outlive later names
    std::size_t m_NameCount = 0;      // m_Names.size(), which a deque computes
    std::vector<std::pair<const void*, const void*>> m_Memo;
};

}  // namespace Vesk::Serialize
