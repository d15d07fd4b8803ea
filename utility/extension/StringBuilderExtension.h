#pragma once

#include <string>

/// A text builder is a std::u16string being appended to.
namespace Orlo::Extension::StringBuilderExtension {

/// Reverses the content in place, code point by code point; returns the builder.
std::u16string& Reverse(std::u16string& builder);
std::u16string& Clear(std::u16string& builder);

}  // namespace Orlo::Extension::StringBuilderExtension
