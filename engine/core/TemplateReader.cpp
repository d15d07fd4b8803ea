/*
 * Tracks where a template read stands and turns a failure into a TemplateError that carries its
 * place in the JSON. AddId fills the table that Resolve searches, so references wait in the fix-up
 * list until RunFixups, when forward references can be found too. The file also reads colours,
 * reporting bad input through the same reader.
 */
#include "engine/core/TemplateReader.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

std::string TemplateReader::Where() const {
    std::string out;
    for (const std::string& p : m_Path) out += "/" + p;
    return out.empty() ? "/" : out;
}

void TemplateReader::FailAt(std::string_view pointer, std::string_view message) const {
    throw TemplateError(JsonText::ErrorAtPointer(m_Text, pointer, m_Source, std::string(message)));
}

void TemplateReader::AddId(const std::string& id, SceneObject* object) {
    // emplace leaves the first object in place when the id is already known, so a duplicate stops
    // the read instead of redirecting references.
    if (!m_Ids.emplace(id, object).second) Fail("id \"" + id + "\" is used twice");
}

// An unknown id, an unregistered type name and an object without a match all give null rather than
// an error.
Object* TemplateReader::Resolve(const std::string& id, const std::string& componentType) const {
    auto it = m_Ids.find(id);
    if (it == m_Ids.end()) return nullptr;
    if (componentType.empty()) return it->second;
    const TypeInfo* type = TypeRegistry::Instance().Find(componentType);
    if (!type) return nullptr;
    for (const auto& c : it->second->Components()) {
        const Component& comp = *c;
        // typeid on a reference gives the dynamic type, so the lookup finds the concrete
        // component; IsA then lets a base type name match it too.
        const TypeInfo* t = TypeRegistry::Instance().Find(std::type_index(typeid(comp)));
        if (t && t->IsA(*type)) return c.get();
    }
    return nullptr;
}

void TemplateReader::RunFixups() {
    // A fix-up must not call Defer, because growing the vector would invalidate this loop.
    for (auto& f : m_Fixups) f();
    m_Fixups.clear();
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& out, TemplateReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Reads two hex digits at `at` as a 0 to 1 channel: "80" gives 8 * 16 + 0 = 128, then 128
        // / 255, about 0.502.
        auto hex = [&](std::size_t at) {
            int v = 0;
            for (std::size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) r.Fail("bad colour text \"" + s + "\"");
                v = v * 16 + d;
            }
            return static_cast<float>(v) / 255.0f;
        };
        // The length is checked before any digit is read, which keeps every index used by `hex`
        // inside the text.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') r.Fail("colour texts are #RRGGBB or #RRGGBBAA");
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.Fail("expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    auto v = Detail::ReadFloats(j, r, j.size());
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace Engine
