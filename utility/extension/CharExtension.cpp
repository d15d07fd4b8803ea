/*
 * Answers character questions from ICU's general categories, fixed surrogate ranges or, for white
 * space, ICU's own property, with no state kept.
 */
#include "utility/extension/CharExtension.h"

#include <unicode/uchar.h>

namespace Orlo::Extension::CharExtension {

namespace {
// The category number becomes one bit, so a single AND tests a whole group: U_UPPERCASE_LETTER's
// bit lies within U_GC_L_MASK.
bool InCategories(char16_t c, uint32_t mask) { return (U_MASK(u_charType(c)) & mask) != 0; }
}  // namespace

bool IsControl(char16_t c) { return u_charType(c) == U_CONTROL_CHAR; }
bool IsDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsPunctuation(char16_t c) { return InCategories(c, U_GC_P_MASK); }
bool IsLetter(char16_t c) { return InCategories(c, U_GC_L_MASK); }
bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDigit(c); }
bool IsSymbol(char16_t c) { return InCategories(c, U_GC_S_MASK); }
bool IsSeparator(char16_t c) { return InCategories(c, U_GC_Z_MASK); }
bool IsLower(char16_t c) { return u_charType(c) == U_LOWERCASE_LETTER; }
bool IsUpper(char16_t c) { return u_charType(c) == U_UPPERCASE_LETTER; }
bool IsWhiteSpace(char16_t c) { return u_isUWhiteSpace(c); }
// Half of a surrogate pair has no case of its own. Other units use the one-to-one mapping, so
// ToUpper leaves U+00DF unchanged.
char16_t ToLower(char16_t c) { return IsSurrogate(c) ? c : static_cast<char16_t>(u_tolower(c)); }
char16_t ToUpper(char16_t c) { return IsSurrogate(c) ? c : static_cast<char16_t>(u_toupper(c)); }

}  // namespace Orlo::Extension::CharExtension
