/*
 * Computes an MD5 digest over input that may arrive in pieces. Update passes full 64-byte blocks
 * to Block, which mixes them into the four state words, and keeps a shorter rest in the buffer.
 * Finish feeds padding and the message length through Update, then reads the digest from the
 * state. m_Length gives both the fill of the buffer (modulo 64) and the length that Finish
 * appends.
 */
#include "engine/web/Md5.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr std::uint32_t Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32), as the standard tabulates them.
constexpr std::uint32_t Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Needs n from 1 to 31, as a shift by 32 would be undefined; the Shift table stays within 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

// The starting state is fixed by RFC 1321; other values would give different digests.
Md5::Md5() : m_State{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::Block(const std::uint8_t* block) {
    std::uint32_t m[16];
    // Assembles little-endian words byte by byte, whatever the host's byte order or the block's
    // alignment: 01 02 03 04 becomes 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<std::uint32_t>(block[i * 4]) | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<std::uint32_t>(block[i * 4 + 2]) << 16 | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    std::uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint32_t f = 0, g = 0;
        if (i < 16) {
            // Each bit of b picks the matching bit of c or d.
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Visits the words in another order: steps 16, 17, 18 read words 1, 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Computed before the four variables shift along, because it needs the old a and b. The
        // sums wrap modulo 2^32 as MD5 requires.
        const std::uint32_t next = b + RotateLeft(a + f + Sine[i] + m[g], Shift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the previous state, not replacing it, chains each block to those before it.
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
}

void Md5::Update(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t n = bytes.size();
    // Must be taken before m_Length grows, since it is where the buffered bytes end.
    std::size_t used = static_cast<std::size_t>(m_Length % 64);
    m_Length += n;
    if (used) {
        // With 60 bytes buffered and 10 arriving, 4 complete the block and the other 6 start the
        // next.
        const std::size_t take = std::min(n, 64 - used);
        std::memcpy(m_Buffer.data() + used, p, take);
        p += take;
        n -= take;
        if (used + take < 64) return;
        Block(m_Buffer.data());
    }
    for (; n >= 64; p += 64, n -= 64) Block(p);
    // The buffer is empty or just consumed by now, so the rest goes to its start.
    if (n) std::memcpy(m_Buffer.data(), p, n);
}

std::array<std::uint8_t, 16> Md5::Finish() {
    // Saved first, because the Update call below adds the padding to m_Length.
    const std::uint64_t bits = m_Length * 8;
    std::uint8_t pad[72] = {0x80};
    const std::size_t used = static_cast<std::size_t>(m_Length % 64);
    // Pads to 56 modulo 64, leaving 8 bytes for the length. With 3 bytes used it is 53; with 56
    // used it is 64, the largest case, which with the length fills all 72 bytes of pad.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    for (int i = 0; i < 8; ++i) pad[padLength + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    Update(std::string_view(reinterpret_cast<const char*>(pad), padLength + 8));
    std::array<std::uint8_t, 16> out{};
    // Words go out low byte first, so 0x67452301 would give 01 23 45 67.
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(m_State[static_cast<std::size_t>(i / 4)] >> (8 * (i % 4)));
    return out;
}

std::string Md5::Hex(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t byte : md5.Finish()) {
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

}  // namespace Engine
