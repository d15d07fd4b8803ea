#include "framework/components/SliderItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Vesk {

void SliderItem::OnCreate() {
    m_Image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    Follow();
}

void SliderItem::SetSlider(Engine::Slider* slider) {
    m_Slider = Engine::Ref<Engine::Slider>(slider);
    Follow();
}

void SliderItem::Follow() {
    Engine::Slider* slider = m_Slider.Get();
    if (!slider) return;
    Show(slider->Value());
    // The slider may outlive this item, or the item follow another slider later: the
    // listener finds the item by handle each time and answers only for its current slider.
    slider->OnValueChanged().Add([self = Engine::Ref<SliderItem>(this), slider](float value) {
        if (SliderItem* item = self.Get(); item && item->m_Slider.Get() == slider) item->Show(value);
    });
}

void SliderItem::Show(float value) {
    if (Engine::Image* image = m_Image.Get()) image->SetFillAmount(value);
}

void SliderItem::Describe(Engine::TypeBuilder<SliderItem>& b) {
    b.Base<Engine::Behaviour>().Field("slider", &SliderItem::m_Slider);
}

}  // namespace Vesk
