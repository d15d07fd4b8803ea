#pragma once

#include "utility/extension/BinaryObjectFormat.h"
#include "utility/extension/TextEncoding.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// Byte and byte-array conveniences. Values are read in the machine's byte order
/// (little-endian here); every read checks that the value lies inside the array.
namespace Orlo::Extension::ByteExtension {

using Bytes = std::span<const uint8_t>;

/// The first position where `other` occurs; 0 for an empty `other`, -1 when nowhere.
int IndexOf(Bytes bytes, Bytes other);

/// Two upper-case hex digits.
std::string ToHex(uint8_t b);
std::string ToHex(Bytes bytes);
/// Each pair followed by one blank, the last included.
std::string ToHexWithSpace(Bytes bytes);
std::string ToBase64String(Bytes bytes);

/// ArgumentOutOfRangeError for a start outside the array, ArgumentError when the value
/// does not fit between the start and the end.
int32_t ToInt(Bytes bytes, int startIndex = 0);
int64_t ToLong(Bytes bytes, int startIndex = 0);
char16_t ToChar(Bytes bytes, int startIndex = 0);
float ToFloat(Bytes bytes, int startIndex = 0);
double ToDouble(Bytes bytes, int startIndex = 0);
bool ToBoolean(Bytes bytes, int startIndex = 0);
/// Upper-case hex pairs from `startIndex` on, separated by "-".
std::string ToString(Bytes bytes, int startIndex = 0);
/// The value or registered object written by BinaryObjectFormat::ToBytes: a T for a value,
/// a std::unique_ptr<T> for an object. InvalidCastError when the bytes hold another type,
/// FormatError for corrupt or truncated bytes.
template <typename T>
auto ToType(Bytes bytes) {
    return BinaryObjectFormat::FromBytes<T>(bytes);
}

std::u16string Decode(Bytes bytes, const TextEncoding& encoding);
/// The digest by the named algorithm ("MD5", "SHA1", "SHA256", "SHA-512", ...); an empty
/// name selects SHA-256; nothing for a name no algorithm answers to.
std::optional<std::vector<uint8_t>> Hash(Bytes bytes, std::string_view hashName = {});

/// Bit `index` of a byte, the index taken modulo 32 (never negative): 8-31 address no bit,
/// so GetBit answers false and the others leave the byte unchanged.
bool GetBit(uint8_t b, int index);
uint8_t SetBit(uint8_t b, int index);
uint8_t ClearBit(uint8_t b, int index);
uint8_t ReverseBit(uint8_t b, int index);

/// Replaces the file with the bytes; returns them.
std::vector<uint8_t> Save(Bytes bytes, const std::filesystem::path& path);
std::istringstream ToMemoryStream(Bytes bytes);

}  // namespace Orlo::Extension::ByteExtension
