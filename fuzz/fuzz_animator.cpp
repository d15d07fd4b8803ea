// Animator controllers, the JSON files a StateAnimator names (resources/Animation/...), read by
// AnimatorController::Parse: the only way out is a FormatError, and a controller that reads
// has states, a default state and transitions that all point inside its layers.
// Input: the controller's JSON text.
// max_len: 65536
#include "engine/animation/AnimatorController.h"
#include "engine/core/Error.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto c = Engine::AnimatorController::Parse(text, "Animation/Fuzz");
        Check(!c->Layers().empty());
        const auto parameters = static_cast<int>(c->Parameters().size());
        for (const auto& layer : c->Layers()) {
            const auto states = static_cast<int>(layer.States.size());
            Check(states > 0 && layer.DefaultState >= 0 && layer.DefaultState < states);
            for (const auto& s : layer.States) Check(s.Length > 0 && s.Speed >= 0);
            for (const auto& t : layer.Transitions) {
                Check(t.From >= -1 && t.From < states && t.To >= 0 && t.To < states);
                for (const auto& cond : t.Conditions) Check(cond.Parameter >= 0 && cond.Parameter < parameters);
            }
        }
    } catch (const Engine::FormatError&) {
    }
    return 0;
}
