#pragma once

/// Classification and simple case mapping of single UTF-16 code units by their Unicode
/// properties (a surrogate unit is a surrogate and nothing else).
namespace Orlo::Extension::CharExtension {

bool IsControl(char16_t c);
bool IsDigit(char16_t c);
bool IsHighSurrogate(char16_t c);
bool IsLowSurrogate(char16_t c);
bool IsSurrogate(char16_t c);
bool IsPunctuation(char16_t c);
bool IsLetter(char16_t c);
bool IsLetterOrDigit(char16_t c);
bool IsSymbol(char16_t c);
bool IsSeparator(char16_t c);
bool IsLower(char16_t c);
bool IsUpper(char16_t c);
bool IsWhiteSpace(char16_t c);
char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);

}  // namespace Orlo::Extension::CharExtension
