// Materials as templates hold them: a "materials" value of a renderer, inline or a file under
// resources/Materials/, read through the engine's JSON reading and FieldTraits. The only way
// out is a JsonError (TemplateError), and every float a material keeps is finite.
// Input: the material's JSON text.
// max_len: 16384
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/render/RenderFieldTraits.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using Fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    Engine::Resources::SetRoot("resources");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 16 * 1024) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json doc = Engine::JsonText::Parse(text, "Materials/Fuzz.json");
        Engine::TemplateReader reader("Materials/Fuzz.json", text);
        std::shared_ptr<Engine::Material> m;
        Engine::FieldTraits<std::shared_ptr<Engine::Material>>::Read(doc, m, reader);
        if (m) {
            const Engine::Color c = m->GetColor();
            Check(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a));
        }
    } catch (const Engine::JsonError& e) {
        Check(e.File().find("Fuzz.json") != std::string::npos || e.File().find("Materials") != std::string::npos);
    }
    return 0;
}
