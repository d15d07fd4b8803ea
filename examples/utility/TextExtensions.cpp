// The utility's text functions: UTF-16 texts (lengths and indexes in code units) converted at
// the edges, cut, matched and parsed in the invariant form unless a culture is named.
#include "engine/core/Error.h"
#include "utility/extension/CultureInfo.h"
#include "utility/extension/StringComparison.h"
#include "utility/extension/StringExtension.h"
#include "utility/extension/StringExtensionText.h"
#include "utility/extension/Utf16.h"

#include "examples/ExampleCheck.h"

#include <string>

int main() {
    namespace Text = Orlo::Extension::StringExtension;
    using Orlo::Extension::StringComparison;
    using Orlo::Extension::Utf16::ToUtf8;

    // [doc:cut-and-match]
    const std::u16string line = Orlo::Extension::Utf16::FromUtf8("level=12; name=Red Corner; best=3");
    std::u16string name = Text::Between(line, u"name=", u";");    // u"Red Corner"
    bool isLevel = Text::IsLike(line, u"level=*; name=*");         // '*' is any run of units
    bool hasRed = Text::Contains(line, u"RED", StringComparison::OrdinalIgnoreCase);
    std::u16string title = Text::ToTitleCase(u"the far pocket");  // u"The Far Pocket"
    // [/doc:cut-and-match]
    Examples::Expect("between", ToUtf8(name), "Red Corner");
    Examples::Expect("like", isLevel, true);
    Examples::Expect("contains ignoring case", hasRed, true);
    Examples::Expect("title case", ToUtf8(title), "The Far Pocket");

    // [doc:numbers]
    int level = Text::AsInt(u" +12 ");  // blanks around and a leading '+' are allowed
    std::string refused;
    try {
        Text::AsInt(u"99999999999");
    } catch (const Engine::OverflowError& e) {  // a number, but not an int
        refused = e.what();
    }
    bool germanDouble = false;
    {
        Orlo::Extension::CultureInfo::SetCurrent(Orlo::Extension::CultureInfo("de-DE"));
        germanDouble = Text::IsDouble(u"1.000,5");  // number tests follow the current culture
        Orlo::Extension::CultureInfo::SetCurrent(Orlo::Extension::CultureInfo::Invariant());
    }
    // [/doc:numbers]
    Examples::Expect("parsed level", level, 12);
    Examples::Expect("overflow refused", !refused.empty(), true);
    Examples::Expect("de-DE double", germanDouble, true);
    Examples::Expect("invariant again", Text::IsDouble(u"1.000,5"), false);

    bool notANumber = false;
    try {
        Text::AsInt(u"twelve");
    } catch (const Engine::FormatError&) {
        notANumber = true;
    }
    Examples::Expect("not a number refused", notANumber, true);
    return Examples::Result();
}
