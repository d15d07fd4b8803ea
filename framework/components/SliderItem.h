#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Vesk {

/// Keeps its image's fill amount at the slider's value.
class SliderItem : public Engine::Behaviour {
public:
    /// Follows `slider` from now on (a layout's slider is followed from creation).
    void SetSlider(Engine::Slider* slider);

    static void Describe(Engine::TypeBuilder<SliderItem>& b);

protected:
    void OnCreate() override;

private:
    void Follow();
    void Show(float value);

    Engine::Ref<Engine::Slider> m_Slider;
    Engine::Ref<Engine::Image> m_Image;
};

}  // namespace Vesk
