/*
 * Checks Engine::Md5 against published digests and against OpenSSL, both for fixed lengths and for
 * random bytes. It also checks that feeding the data in two parts gives the same digest as feeding
 * it at once.
 */
#include "engine/web/Md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <string>

namespace {

std::string OpenSslMd5(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // Sets size to the digest's real length, 16 bytes for MD5. The buffer is larger, so the loop
    // below must stop at size.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xd4 becomes "d4".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace

// The test suite of RFC 1321, and lengths around the 56- and 64-byte padding edges.
TEST(Md5, KnownDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Padding takes at least 9 bytes, one marker and an 8-byte length. So 55 bytes still fit one
    // 64-byte block while 56 need a second, and likewise 119 fill two blocks and 120 need a third.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Engine::Md5::Hex(text), digest) << '"' << text << '"';
    for (std::size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u})
        EXPECT_EQ(Engine::Md5::Hex(std::string(n, 'x')), OpenSslMd5(std::string(n, 'x'))) << n << " bytes";
}

// The web build's table digest must be the desktop's, however the bytes arrive.
RC_GTEST_PROP(Md5, SameAsOpenSslInAnyChunks, (const std::string& bytes, unsigned split)) {
    RC_ASSERT(Engine::Md5::Hex(bytes) == OpenSslMd5(bytes));
    // The modulus is size + 1 so that either part may be empty: 3 bytes with split 7 give 7 % 4 =
    // 3, all of it in the first part.
    const std::size_t at = bytes.empty() ? 0 : split % (bytes.size() + 1);
    Engine::Md5 chunked;
    chunked.Update(std::string_view(bytes).substr(0, at));
    chunked.Update(std::string_view(bytes).substr(at));
    Engine::Md5 whole;
    whole.Update(bytes);
    RC_ASSERT(chunked.Finish() == whole.Finish());
}
