/*
 * Works on raw byte spans: searching, reading numbers at an offset, hex and Base64 text, hashing,
 * single-bit changes and saving. The number readers share Read, which does their bounds checks,
 * and the bit functions share Mask, which decides what an index means. Results that hold data own
 * a copy of it, so they don't depend on the caller's span afterwards.
 */
#include "utility/extension/ByteExtension.h"

#include "engine/core/Error.h"
#include "utility/extension/Base64.h"

#include <openssl/evp.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <memory>

namespace Orlo::Extension::ByteExtension {

namespace {
static_assert(std::endian::native == std::endian::little, "byte reads assume a little-endian machine");

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Tells two failures apart: a start outside the array is ArgumentOutOfRangeError, while a start
// inside it with too few bytes after it is ArgumentError. An int32_t at index 2 of 4 bytes is the
// second case. An empty array fails the first check for every index.
template <typename T>
T Read(Bytes bytes, int startIndex) {
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) >= bytes.size()) {
        throw Engine::ArgumentOutOfRangeError("startIndex: " + std::to_string(startIndex) +
                                              " is outside an array of " + std::to_string(bytes.size()) + " bytes");
    }
    if (bytes.size() - static_cast<std::size_t>(startIndex) < sizeof(T)) {
        throw Engine::ArgumentError("bytes: " + std::to_string(sizeof(T)) + " bytes from " +
                                    std::to_string(startIndex) + " run past the end of " +
                                    std::to_string(bytes.size()) + " bytes");
    }
    T value;
    // Copying avoids a misaligned access, since startIndex need not be a multiple of the type's
    // size.
    std::memcpy(&value, bytes.data() + startIndex, sizeof(T));
    return value;
}

// Non-negative position of `index` modulo 32, as an unsigned shift count.
unsigned BitIndex(int index) { return static_cast<unsigned>(((index % 32) + 32) % 32); }

// Indexes wrap at 32, not at 8, and positions 8 to 31 give an empty mask. So 33 selects bit 1,
// while 8 and -1 (which becomes 31) select nothing: GetBit then answers false and the other bit
// functions return the byte unchanged.
uint8_t Mask(int index) {
    unsigned bit = BitIndex(index);
    return bit < 8 ? static_cast<uint8_t>(1u << bit) : uint8_t{0};
}

struct DigestFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
}  // namespace

// An empty pattern is found at 0, even in an empty array; -1 means no match.
int IndexOf(Bytes bytes, Bytes other) {
    if (other.empty()) return 0;
    if (other.size() > bytes.size()) return -1;
    for (std::size_t p = 0; p + other.size() <= bytes.size(); ++p) {
        if (std::memcmp(bytes.data() + p, other.data(), other.size()) == 0) return static_cast<int>(p);
    }
    return -1;
}

std::string ToHex(uint8_t b) { return {kHexDigits[b >> 4], kHexDigits[b & 15]}; }
std::string ToHex(Bytes bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) text += ToHex(b);
    return text;
}
std::string ToHexWithSpace(Bytes bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    // The space follows each byte, the last one too: 0A FF gives "0A FF " with a trailing space.
    for (uint8_t b : bytes) text += ToHex(b) + ' ';
    return text;
}
std::string ToBase64String(Bytes bytes) { return Base64::Encode(bytes); }

int32_t ToInt(Bytes bytes, int startIndex) { return Read<int32_t>(bytes, startIndex); }
int64_t ToLong(Bytes bytes, int startIndex) { return Read<int64_t>(bytes, startIndex); }
char16_t ToChar(Bytes bytes, int startIndex) { return Read<char16_t>(bytes, startIndex); }
float ToFloat(Bytes bytes, int startIndex) { return Read<float>(bytes, startIndex); }
double ToDouble(Bytes bytes, int startIndex) { return Read<double>(bytes, startIndex); }
// Read as a number, so any non-zero byte counts as true; copying such a byte into a bool would be
// undefined.
bool ToBoolean(Bytes bytes, int startIndex) { return Read<uint8_t>(bytes, startIndex) != 0; }

std::string ToString(Bytes bytes, int startIndex) {
    // Unlike Read, index 0 is allowed on an empty array and gives an empty text.
    if (startIndex < 0 || (startIndex > 0 && static_cast<std::size_t>(startIndex) >= bytes.size())) {
        throw Engine::ArgumentOutOfRangeError("startIndex: " + std::to_string(startIndex) +
                                              " is outside an array of " + std::to_string(bytes.size()) + " bytes");
    }
    std::string text;
    for (std::size_t i = static_cast<std::size_t>(startIndex); i < bytes.size(); ++i) {
        if (!text.empty()) text += '-';
        text += ToHex(bytes[i]);
    }
    return text;
}

std::u16string Decode(Bytes bytes, const TextEncoding& encoding) { return encoding.GetString(bytes); }

// An unknown digest name or a failing OpenSSL step gives nullopt instead of an exception. An empty
// name means SHA256, and "SHA" is taken as SHA1.
std::optional<std::vector<uint8_t>> Hash(Bytes bytes, std::string_view hashName) {
    std::string name = hashName.empty() ? "SHA256" : std::string(hashName);
    if (name == "SHA") name = "SHA1";
    std::unique_ptr<EVP_MD, DigestFree> digest(EVP_MD_fetch(nullptr, name.c_str(), nullptr));
    if (!digest) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    std::vector<uint8_t> result(static_cast<std::size_t>(EVP_MD_get_size(digest.get())));
    unsigned int length = 0;
    // Digests without a fixed size (the extendable-output ones) are not hashes by name.
    if (!context || result.empty() || EVP_DigestInit_ex(context.get(), digest.get(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), result.data(), &length) != 1) {
        return std::nullopt;
    }
    // Trims the buffer to the length the final step reported.
    result.resize(length);
    return result;
}

bool GetBit(uint8_t b, int index) { return (b & Mask(index)) != 0; }
uint8_t SetBit(uint8_t b, int index) { return static_cast<uint8_t>(b | Mask(index)); }
uint8_t ClearBit(uint8_t b, int index) { return static_cast<uint8_t>(b & ~Mask(index)); }
uint8_t ReverseBit(uint8_t b, int index) { return static_cast<uint8_t>(b ^ Mask(index)); }

std::vector<uint8_t> Save(Bytes bytes, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers all steps: a failed open or write leaves the stream in a failed state,
    // which still shows after the flush. The file was truncated on opening, so its former content
    // is gone even if the write fails.
    if (!out.flush()) {
        throw std::filesystem::filesystem_error("Cannot write the file", path,
                                                std::make_error_code(std::errc::io_error));
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::istringstream ToMemoryStream(Bytes bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::in | std::ios::binary);
}

}  // namespace Orlo::Extension::ByteExtension
