#pragma once

#include "utility/extension/Decimal.h"
#include "utility/extension/Regex.h"
#include "utility/extension/StringComparison.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Text functions over UTF-16 texts: every length and index counts code units. An absent
/// text is a null pointer, accepted by the emptiness tests; everywhere else texts are
/// views that cannot be absent. Number tests and conversions use the invariant parser
/// (blanks around, a leading '+', no thousands separators).
namespace Orlo::Extension::StringExtension {

using Texts = std::vector<std::u16string>;

bool IsNullOrEmpty(const std::u16string* value);
bool IsNullOrEmpty(std::u16string_view value);
bool IsNotNullOrEmpty(std::u16string_view value);
/// Also true for a text of white space only.
bool IsEmptyOrWhiteSpace(const std::u16string* value);
bool IsEmptyOrWhiteSpace(std::u16string_view value);
bool IsNotEmptyOrWhiteSpace(std::u16string_view value);
std::u16string IfEmptyOrWhiteSpace(std::u16string_view value, std::u16string_view defaultValue);

/// Number tests and parses read the current culture's separators (CultureInfo::Current,
/// invariant unless the application set one): in de-DE "1,5" is a double and "1.000,5" too.
bool IsShort(std::u16string_view value);
bool IsInt(std::u16string_view value);
bool IsLong(std::u16string_view value);
bool IsFloat(std::u16string_view value);
bool IsDouble(std::u16string_view value);
/// Digits with at most one decimal separator, no exponent.
bool IsDecimal(std::u16string_view value);
/// FormatError for a text that is no number, OverflowError for one out of range.
int16_t AsShort(std::u16string_view value);
int32_t AsInt(std::u16string_view value);
int64_t AsLong(std::u16string_view value);
float AsFloat(std::u16string_view value);
double AsDouble(std::u16string_view value);
Decimal AsDecimal(std::u16string_view value);
/// Whether some decimal digit occurs anywhere.
bool IsNumber(std::u16string_view value);
/// Whether the whole text is one character of U+4E00-U+9FA5.
bool IsChinese(std::u16string_view value);

bool In(std::u16string_view value, const Texts& strings);
bool EqualsAny(std::u16string_view value, StringComparison comparisonType, const Texts& values);
bool Contains(std::u16string_view value, std::u16string_view comparisonValue, StringComparison comparisonType);
/// Whether any of `values` occurs (current culture for the first form).
bool ContainsAny(std::u16string_view value, const Texts& values);
bool ContainsAny(std::u16string_view value, StringComparison comparisonType, const Texts& values);
/// Whether every one of `values` occurs; true for an empty list.
bool ContainsAll(std::u16string_view value, const Texts& values);
bool ContainsAll(std::u16string_view value, StringComparison comparisonType, const Texts& values);
bool IsMatch(std::u16string_view value, std::u16string_view pattern);
bool IsMatch(std::u16string_view value, const Regex& regex);
/// Wildcard match where '*' stands for any run of units, the empty run included.
bool IsLike(std::u16string_view value, std::u16string_view pattern);
bool IsLikeAny(std::u16string_view value, const Texts& patterns);

/// A longer text cut to its first `maxLength` units (then `suffix` appended).
std::u16string TrimToMaxLength(std::u16string_view value, int maxLength);
std::u16string TrimToMaxLength(std::u16string_view value, int maxLength, std::u16string_view suffix);
/// The first (last) `characterCount` units; ArgumentOutOfRangeError unless the count is
/// below the text's length.
std::u16string Left(std::u16string_view value, int characterCount);
std::u16string Right(std::u16string_view value, int characterCount);
/// From `index` to the end; a negative index gives the text unchanged.
std::u16string Substring(std::u16string_view value, int index);
std::u16string RemoveLeft(std::u16string_view value, int length);
std::u16string RemoveRight(std::u16string_view value, int length);
/// Before the first `x`; after the last `x` (trimmed); from after the first `x` to before
/// the last `y` (trimmed). Empty when a bound is missing.
std::u16string Before(std::u16string_view value, std::u16string_view x);
std::u16string After(std::u16string_view value, std::u16string_view x);
std::u16string Between(std::u16string_view value, std::u16string_view x, std::u16string_view y);
/// Centred in `width`, the odd pad unit on the left; a longer text is kept or, with
/// `truncate`, cut to `width`.
std::u16string PadBoth(std::u16string_view value, int width, char16_t padChar, bool truncate = false);
std::u16string EnsureStartsWith(std::u16string_view value, std::u16string_view prefix);
std::u16string EnsureEndsWith(std::u16string_view value, std::u16string_view suffix);
std::u16string Remove(std::u16string_view value, const std::vector<char16_t>& chars);
std::u16string Remove(std::u16string_view value, const Texts& strings);
/// The number of parts between carriage returns; 0 for an empty text.
int GetLines(std::u16string_view value);
/// The lines from `startLine` (`lines` of them), joined by `endStr` as in the text.
/// ArgumentNullError for an empty text, IndexOutOfRangeError for a bad line range.
std::u16string SubStringWithLine(std::u16string_view value, int startLine, std::u16string_view endStr = u"\n");
std::u16string SubStringWithLine(std::u16string_view value, int startLine, int lines,
                                 std::u16string_view endStr = u"\n");

}  // namespace Orlo::Extension::StringExtension

#include "utility/extension/StringExtensionText.h"
#include "utility/extension/StringExtensionIo.h"
