/*
 * Decodes the value encoding from a byte span by moving one cursor forward, with each primitive
 * checking the bytes left before it takes them. The inline fast paths in the header handle
 * one-byte tags, varints and name references, and fall back to the slow versions here for longer
 * or faulty input. Callers read a tag first and then call the method that matches it. Names
 * collect in a table as they appear, so values must be read or skipped in file order for later
 * references to resolve.
 */
#include "framework/serialize/BinaryReader.h"

#include "engine/core/Error.h"

#include <bit>

namespace Vesk::Serialize {

void BinaryReader::Fail(const std::string& what) const {
    throw Engine::FormatError("corrupt data at byte " + std::to_string(m_At) + ": " + what);
}

// The depth is taken back by hand before failing, because a destructor does not run for an object
// whose constructor throws.
BinaryReader::Nest::Nest(BinaryReader& r) : m_Reader(r) {
    if (++r.m_Depth > BinaryFormat::MaxDepth) {
        --r.m_Depth;
        r.Fail("values nested deeper than " + std::to_string(BinaryFormat::MaxDepth) + " levels");
    }
}

// Compares with the bytes left instead of adding n to the position, so a huge n cannot wrap
// around.
void BinaryReader::Need(std::size_t n, const char* what) {
    if (n > Remaining()) Fail(std::string(what) + " runs past the end of the data");
}

std::uint8_t BinaryReader::Byte() {
    Need(1, "a value");
    return m_Data[m_At++];
}

// Takes seven bits per byte, lowest first, while the top bit is set: AC 02 gives 0x2C + (2 << 7) =
// 300.
std::uint64_t BinaryReader::VarintLong() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        // The tenth byte lands at shift 63, where one bit is left, so anything above 1, a
        // continuation bit included, does not fit.
        if (shift == 63 && b > 1) Fail("a number too large for 64 bits");
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    Fail("a number too large for 64 bits");
}

std::uint8_t BinaryReader::TagSlow() {
    const std::uint8_t t = Byte();
    if (t >= BinaryFormat::TagCount) {
        // Steps back so that the error names the position of the bad tag, not the byte after it.
        --m_At;
        Fail("unknown value tag " + std::to_string(t));
    }
    return t;
}

std::uint8_t BinaryReader::PeekTag() {
    const std::uint8_t t = Tag();
    --m_At;
    return t;
}

std::int64_t BinaryReader::Int() {
    const std::uint64_t z = Varint();
    // Undoes the zigzag: an even z is z / 2, and an odd z has all bits of z >> 1 flipped, so 5
    // gives 2 and then -3.
    return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
}

std::uint64_t BinaryReader::UInt() { return Varint(); }

float BinaryReader::Float() {
    Need(4, "a float");
    std::uint32_t bits = 0;
    // Assembled byte by byte, so the result does not depend on the byte order of the machine.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(m_Data[m_At++]) << (8 * i);
    return std::bit_cast<float>(bits);
}

double BinaryReader::Double() {
    Need(8, "a double");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(m_Data[m_At++]) << (8 * i);
    return std::bit_cast<double>(bits);
}

std::string BinaryReader::Text() {
    const std::uint64_t n = Varint();
    if (n > Remaining()) Fail("a text of " + std::to_string(n) + " bytes, but " + std::to_string(Remaining()) + " are left");
    std::string s(reinterpret_cast<const char*>(m_Data.data() + m_At), static_cast<std::size_t>(n));
    m_At += static_cast<std::size_t>(n);
    return s;
}

// The MaxCount test comes first and keeps n small, so the product with a small minBytes cannot
// overflow.
std::size_t BinaryReader::Count(std::size_t minBytes) {
    const std::uint64_t n = Varint();
    if (n > BinaryFormat::MaxCount) Fail("a count of " + std::to_string(n) + " items is beyond any saved data");
    if (n * minBytes > Remaining())
        Fail("a count of " + std::to_string(n) + " items, but only " + std::to_string(Remaining()) + " bytes are left");
    return static_cast<std::size_t>(n);
}

std::uint32_t BinaryReader::EntryCount() {
    Need(4, "an entry count");
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(m_Data[m_At++]) << (8 * i);
    // Each entry takes at least a name reference and a tag.
    if (n > BinaryFormat::MaxCount || std::uint64_t{n} * 2 > Remaining())
        Fail("an object of " + std::to_string(n) + " entries, but only " + std::to_string(Remaining()) + " bytes are left");
    return n;
}

std::size_t BinaryReader::NameIndexSlow() {
    const std::uint64_t ref = Varint();
    // 0 announces a new name, which gets the next index. Any other reference is the index plus
    // one: with three names seen, 3 means index 2 and 4 is refused.
    if (ref == 0) {
        m_Names.push_back(Text());
        return m_NameCount++;
    }
    if (ref > m_Names.size()) Fail("a reference to name " + std::to_string(ref) + " of " + std::to_string(m_Names.size()));
    return static_cast<std::size_t>(ref - 1);
}

// Walks nested values recursively, with a Nest per container so that skipped data obeys the same
// depth limit as data that is read.
void BinaryReader::Skip(std::uint8_t tag) {
    switch (tag) {
        case BinaryFormat::Null:
        case BinaryFormat::False:
        case BinaryFormat::True: return;
        case BinaryFormat::Int:
        case BinaryFormat::UInt: Varint(); return;
        case BinaryFormat::Float: Need(4, "a float"); m_At += 4; return;
        case BinaryFormat::Double: Need(8, "a double"); m_At += 8; return;
        case BinaryFormat::Text: {
            const std::uint64_t n = Varint();
            Need(n, "a text");
            m_At += static_cast<std::size_t>(n);
            return;
        }
        case BinaryFormat::List: {
            Nest nest(*this);
            for (std::size_t n = Count(1); n > 0; --n) Skip(Tag());
            return;
        }
        case BinaryFormat::Map: {
            Nest nest(*this);
            for (std::size_t n = Count(2); n > 0; --n) {
                if (Tag() != BinaryFormat::Text) Fail("a map key that is not a text");
                Skip(BinaryFormat::Text);
                Skip(Tag());
            }
            return;
        }
        case BinaryFormat::Object: {
            Nest nest(*this);
            // Names inside a skipped object still enter the table; otherwise later references
            // would point at the wrong names.
            NameRef();
            for (std::uint32_t n = EntryCount(); n > 0; --n) {
                NameRef();
                Skip(Tag());
            }
            return;
        }
        default: Fail("unknown value tag " + std::to_string(tag));
    }
}

}  // namespace Vesk::Serialize
