#pragma once

#include "engine/core/Format.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

/// The one invariant number parser: white space around the text, at most one leading '+' or
/// '-', decimal digits only for integers ("-0" is a valid unsigned), '.' and an optional
/// exponent for floats, and "Infinity", "-Infinity", "NaN" in any case. No thousands
/// separators, no locale. A float too large for its type is out of range; one too small
/// reads as zero.
namespace Engine::Number {

bool TryParse(std::string_view text, int8_t& out);
bool TryParse(std::string_view text, int16_t& out);
bool TryParse(std::string_view text, int32_t& out);
bool TryParse(std::string_view text, int64_t& out);
bool TryParse(std::string_view text, uint8_t& out);
bool TryParse(std::string_view text, uint16_t& out);
bool TryParse(std::string_view text, uint32_t& out);
bool TryParse(std::string_view text, uint64_t& out);
bool TryParse(std::string_view text, float& out);
bool TryParse(std::string_view text, double& out);

/// Throws FormatError for text that is no number, OverflowError for one out of range;
/// both name the text. T is one of the types TryParse takes.
template <class T>
T Parse(std::string_view text);

/// The default text, as FormatValue with an empty spec gives it.
template <class T>
    requires(std::integral<T> || std::floating_point<T>)
std::string ToString(T value) {
    return FormatValue(FormatArg(value), {});
}

}  // namespace Engine::Number
