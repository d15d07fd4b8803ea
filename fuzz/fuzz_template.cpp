// Templates and scenes as the game reads them: a file under Prefabs/ or Scenes/ (the shipped
// ones, or any a player or modder puts in --resources) goes through Resources::ReadTemplate
// with the game's types. The only way out is JsonError, and a template that reads copies whole.
// Input: the template's JSON text. Templates it names load from the shipped resources.
// max_len: 65536
#include "engine/core/Instantiate.h"
#include "engine/core/JsonError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/core/GameTypes.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Fuzz::Check;

namespace {

int CountObjects(const Engine::SceneObject& o) {
    int n = 1;
    const Engine::Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) n += CountObjects(t.GetChild(i).Owner());
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    Engine::Resources::SetRoot("resources");
    RegisterGameTypes();
    Engine::Layers::Load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto read = Engine::Resources::ReadTemplate("Prefabs/Fuzz", text, "Prefabs/Fuzz.json");
        Check(read != nullptr);
        auto copy = Engine::CloneDetached(read->Prototype());
        Check(CountObjects(*copy) == CountObjects(read->Prototype()));
    } catch (const Engine::JsonError& e) {
        Check(e.File() == "Prefabs/Fuzz.json");
    }
    return 0;
}
