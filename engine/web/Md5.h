#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// The MD5 digest (RFC 1321), for builds without libcrypto (the browser): the table digest
/// must read the same there as on the desktop, where OpenSSL computes it. Not for security.
class Md5 {
public:
    Md5();
    void Update(std::string_view bytes);
    /// The 16 bytes of the digest; the object is spent after it.
    std::array<std::uint8_t, 16> Finish();

    /// The digest of `bytes` as 32 lowercase hex digits.
    static std::string Hex(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 4> m_State;
    std::array<std::uint8_t, 64> m_Buffer{};
    std::uint64_t m_Length = 0;  // bytes so far
};

}  // namespace Engine
