/*
 * Edits a std::u16string in place and returns the same reference, so calls can be chained;
 * StringExtension does the reversing.
 */
#include "utility/extension/StringBuilderExtension.h"

#include "utility/extension/StringExtension.h"

namespace Orlo::Extension::StringBuilderExtension {

std::u16string& Reverse(std::u16string& builder) {
    builder = StringExtension::Reverse(builder);
    return builder;
}

std::u16string& Clear(std::u16string& builder) {
    builder.clear();
    return builder;
}

}  // namespace Orlo::Extension::StringBuilderExtension
