/*
 * Polls its source every frame and rewrites the label only when the value differs from
 * m_LastValue.
 */
#include "framework/components/SliderText.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Vesk {

std::string SliderText::Percent(float value) { return Engine::FormatValue(Engine::FormatArg(value), "0%"); }

void SliderText::OnCreate() {
    // A label already set, for example by the layout, is kept; the object's own is only the
    // fallback.
    if (!m_Text) m_Text = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>());
}

float SliderText::Read() const {
    if (const Engine::Image* image = m_Image.Get(); image && image->ImageType() == Engine::Image::Type::Filled)
        return image->FillAmount();
    if (const Engine::Slider* slider = m_Slider.Get()) return slider->Value();
    return 0;
}

void SliderText::OnFrame() {
    const float value = Read();
    // m_LastValue starts at -1, so a first reading of 0 already counts as a change and shows 0%.
    if (value != m_LastValue)
        if (Engine::Text* text = m_Text.Get()) text->SetText(Percent(value));
    // Stored even when there is no label to write to.
    m_LastValue = value;
}

void SliderText::Describe(Engine::TypeBuilder<SliderText>& b) {
    b.Base<Engine::Behaviour>()
        .Field("slider", &SliderText::m_Slider)
        .Field("image", &SliderText::m_Image)
        .Field("text", &SliderText::m_Text)
        .Field("last_value", &SliderText::m_LastValue);
}

}  // namespace Vesk
