#include "framework/components/SliderItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Vesk {

void SliderItem::OnCreate() {
    m_Image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    Engine::Slider* slider = m_Slider.Get();
    if (!slider) return;
    Show(slider->Value());
    // The slider may outlive this item: the listener finds the item by handle each time.
    slider->OnValueChanged().Add([self = Engine::Ref<SliderItem>(this)](float value) {
        if (SliderItem* item = self.Get()) item->Show(value);
    });
}

void SliderItem::Show(float value) {
    if (Engine::Image* image = m_Image.Get()) image->SetFillAmount(value);
}

void SliderItem::Describe(Engine::TypeBuilder<SliderItem>& b) {
    b.Base<Engine::Behaviour>().Field("slider", &SliderItem::m_Slider);
}

}  // namespace Vesk
