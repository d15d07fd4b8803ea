#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace Engine {
class Text;
}

namespace Vesk::Util {

/// Text effects for canvas labels.
class UITextEx {
public:
    /// Starts on `text` the roll of `str`: character by character from the left, one frame a
    /// step, the character shows 0, 1, ... 9 and then itself; characters to its right already
    /// show themselves. The label reads `str` at the end. Stops with the label.
    static Engine::RoutineId PlayRollAnim(Engine::Text& text, std::string str);
    /// The same routine, not started.
    static Engine::Routine GetRollAnimEnumerable(Engine::Text& text, std::string str);
    static Engine::Routine GetRollAnimEnumerator(Engine::Text& text, std::string str) {
        return GetRollAnimEnumerable(text, std::move(str));
    }
};

}  // namespace Vesk::Util
