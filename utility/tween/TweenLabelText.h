#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "utility/tween/StringTween.h"

namespace Orlo::Tween {

/// A text tween bound to a label in the world.
class TweenLabelText {
public:
    explicit TweenLabelText(Engine::TextLabel& label) : m_Label(&label) {}
    static constexpr int Type = 351;
    std::string GetString() const;
    void SetString(const std::string& str);
    /// World labels draw their text as it stands.
    bool GetSupportRichText() const { return false; }
    /// Tweens the label's text to `to`; a duration of 0 or less shows `to` at once.
    Engine::Tween To(std::string to, float duration, Engine::Ease::Type ease = Engine::Ease::Linear);

private:
    Engine::Ref<Engine::TextLabel> m_Label;
};

}  // namespace Orlo::Tween
