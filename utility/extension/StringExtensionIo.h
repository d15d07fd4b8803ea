#pragma once

#include "utility/extension/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Encoding, compression, files and HTML escaping of StringExtension. Paths are UTF-16 texts
// like every other; file errors are std::filesystem::filesystem_error naming the path.
namespace Orlo::Extension::StringExtension {

std::vector<uint8_t> GetBytes(std::u16string_view value, const TextEncoding& encoding = TextEncoding::Default());
/// The text encoded with `oldEncode`, re-encoded with `newEncode` and decoded again: what
/// `oldEncode` cannot hold is lost.
std::u16string Encode(std::u16string_view value, const TextEncoding& oldEncode, const TextEncoding& newEncode);
std::istringstream ToStream(std::u16string_view value, const TextEncoding& encoding = TextEncoding::UTF8());
std::u16string EncodeBase64(std::u16string_view value, const TextEncoding& encoding = TextEncoding::UTF8());
/// FormatError for text that is not Base64.
std::u16string DecodeBase64(std::u16string_view value, const TextEncoding& encoding = TextEncoding::UTF8());

/// Decompress refuses output beyond this many bytes unless told otherwise.
inline constexpr std::size_t kMaxDecompressedBytes = std::size_t{64} << 20;
/// The text's bytes gzip-compressed, as Base64.
std::u16string Compress(std::u16string_view value);
/// The inverse of Compress. Input that is not Base64 of a complete gzip stream, or that
/// inflates beyond `maxBytes`, is a FormatError.
std::u16string Decompress(std::u16string_view value, std::size_t maxBytes = kMaxDecompressedBytes);

bool ExistDirectory(std::u16string_view directoryPath);
bool ExistFile(std::u16string_view filePath);
/// Created when missing; returns the path.
std::u16string CreateDirectory(std::u16string_view directoryPath);
/// Deleted when present (an empty directory only); returns the path.
std::u16string DeleteDirectory(std::u16string_view directoryPath);
std::u16string DeleteFile(std::u16string_view filePath);
/// Replaces the file with the text in UTF-8; returns the text.
std::u16string WriteAllText(std::u16string_view text, std::u16string_view saveFilePath);
/// UTF-8 unless a byte order mark says UTF-16.
std::u16string ReadAllText(std::u16string_view filePath);
std::vector<uint8_t> ReadAllBytes(std::u16string_view filePath);
/// Lines split at "\r\n", "\n" or "\r"; a final line break ends the last line.
std::vector<std::u16string> ReadAllLines(std::u16string_view filePath);
/// Joined left to right; a rooted part starts over, as path joining does.
std::u16string CombinePath(std::u16string_view path, std::u16string_view nextPath);
std::u16string CombinePaths(std::u16string_view path, const std::vector<std::u16string>& paths);

/// HTML escaping per code point as "&#code;": the reserved and special characters, or
/// every character with `all`. With `replace`, line breaks ("\r\n" or "\n") become
/// "<br />" and blanks "&nbsp;". Empty for a blank text.
std::u16string ToHtmlSafe(std::u16string_view value, bool all = false, bool replace = false);

}  // namespace Orlo::Extension::StringExtension
