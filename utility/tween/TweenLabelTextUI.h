#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "utility/tween/StringTween.h"

namespace Orlo::Tween {

/// A text tween bound to a canvas label.
class TweenLabelTextUI {
public:
    explicit TweenLabelTextUI(Engine::Text& label) : m_Label(&label) {}
    static constexpr int Type = 352;
    std::string GetString() const;
    void SetString(const std::string& str);
    bool GetSupportRichText() const;
    /// Tweens the label's text to `to`; a duration of 0 or less shows `to` at once. A label
    /// destroyed under a running tween is left alone.
    Engine::Tween To(std::string to, float duration, Engine::Ease::Type ease = Engine::Ease::Linear);

private:
    Engine::Ref<Engine::Text> m_Label;
};

}  // namespace Orlo::Tween
