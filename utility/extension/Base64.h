#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Standard Base64 with '=' padding.
namespace Orlo::Extension::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
/// Blanks, tabs and line breaks are skipped; anything else that is not Base64 (a bad
/// character, a length that is not a multiple of 4, misplaced padding) is a FormatError.
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace Orlo::Extension::Base64
