#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vesk {

/// Shows a value as a whole percentage on its label ("0%": 0.456 shows 46%): the image's fill
/// amount when the image is filled, else the slider's value, else 0; only when it changed.
class SliderText : public Engine::Behaviour {
public:
    void SetSlider(Engine::Slider* slider) { m_Slider = Engine::Ref<Engine::Slider>(slider); }
    void SetImage(Engine::Image* image) { m_Image = Engine::Ref<Engine::Image>(image); }

    /// The text shown for `value`.
    static std::string Percent(float value);

    static void Describe(Engine::TypeBuilder<SliderText>& b);

protected:
    void OnCreate() override;

private:
    void OnFrame() override;
    float Read() const;

    Engine::Ref<Engine::Slider> m_Slider;
    Engine::Ref<Engine::Image> m_Image;
    Engine::Ref<Engine::Text> m_Text;
    float m_LastValue = -1;
};

}  // namespace Vesk
