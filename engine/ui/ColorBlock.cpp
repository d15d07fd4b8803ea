/*
 * Fills the tints and timing of a ColorBlock from a JSON object, one key at a time.
 */
#include "engine/ui/ColorBlock.h"

namespace Engine {

void FieldTraits<ColorBlock>::Read(const nlohmann::json& j, ColorBlock& out, TemplateReader& r) {
    if (!j.is_object()) r.Fail("expected an object of state colours");
    // Keys may come in any order and may be left out: a missing one keeps the value `out` already
    // holds, so an object with just "pressed" changes one tint.
    for (auto it = j.begin(); it != j.end(); ++it) {
        TemplatePlace place(r, it.key());
        const std::string& k = it.key();
        if (k == "normal") FieldTraits<Color>::Read(*it, out.Normal, r);
        else if (k == "highlighted") FieldTraits<Color>::Read(*it, out.Highlighted, r);
        else if (k == "pressed") FieldTraits<Color>::Read(*it, out.Pressed, r);
        else if (k == "selected") FieldTraits<Color>::Read(*it, out.Selected, r);
        else if (k == "disabled") FieldTraits<Color>::Read(*it, out.Disabled, r);
        else if (k == "colorMultiplier") out.ColorMultiplier = Detail::ReadNumber<float>(*it, r);
        else if (k == "fadeDuration") out.FadeDuration = Detail::ReadNumber<float>(*it, r);
        else r.Fail("unknown colour state \"" + k + "\"");
    }
}

}  // namespace Engine
