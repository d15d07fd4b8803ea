// Colour, vector and rectangle helpers: each returns a changed copy and gives a defined
// answer for degenerate input.
#include "engine/core/Color.h"
#include "engine/core/Error.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"
#include "utility/geometry/ColorExtension.h"
#include "utility/geometry/RectExtension.h"
#include "utility/geometry/Vector3Extension.h"

#include "examples/ExampleCheck.h"

#include <cmath>
#include <string>

int main() {
    using Orlo::Extension::ColorExtension;
    using Orlo::Extension::RectExtension;
    using Orlo::Extension::Vector3Extension;

    // [doc:colour]
    Engine::Color felt = ColorExtension::SetHtmlRgb(Engine::Color(), "#1E7A3C");
    std::string html = ColorExtension::GetHtmlRgb(felt);         // "#1e7a3c"
    Engine::Color bright = ColorExtension::SetV(felt, 1.0f);     // same hue, full value
    std::uint32_t argb = ColorExtension::ToArgb32(Engine::Color(2.0f, 0, std::nanf(""), 1));
    // channels are clamped to 0-1 before packing (NaN as 0): 0xFFFF0000
    bool refused = false;
    try {
        ColorExtension::SetHtmlRgb(felt, "#12345");  // 6 or 8 hex digits, nothing else
    } catch (const Engine::FormatError&) {
        refused = true;
    }
    // [/doc:colour]
    Examples::Expect("html colour", html, "#1e7a3c");
    Examples::Expect("full value", ColorExtension::GetV(bright), 1.0f);
    Examples::Expect("packed", argb, 0xFFFF0000u);
    Examples::Expect("bad colour text refused", refused, true);

    // [doc:geometry]
    float off = Vector3Extension::Distance2Line({0, 2, 0}, {-1, 0, 0}, {1, 0, 0});  // 2: to the segment, in x-y
    Engine::Vec3 inBox = Vector3Extension::Clamp({-3, 0.5f, 9}, 0, 1);              // (0, 0.5, 1)
    Engine::Rect cell = RectExtension::SplitGrid({0, 0, 90, 60}, 30, 30, 4);        // row 1, column 1
    // [/doc:geometry]
    Examples::Expect("distance to the segment is 2", std::fabs(off - 2.0f) < 1e-5f, true);
    Examples::Expect("clamped", inBox == Engine::Vec3(0, 0.5f, 1), true);
    Examples::Expect("grid cell x", cell.x, 30.0f);
    Examples::Expect("grid cell width", cell.width, 30.0f);
    return Examples::Result();
}
