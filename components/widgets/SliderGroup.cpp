/*
 * Spreads one value over a row of images, redrawing only when Value differs from the last one
 * shown.
 */
#include "components/widgets/SliderGroup.h"

#include "engine/ui/Image.h"

void SliderGroup::SetChilds(std::vector<Engine::Image*> images) {
    m_Childs.assign(images.begin(), images.end());
    m_HasChilds = true;
}

// Each image covers 1/n of the range. With n = 4 and value 0.375, image 1 gives 1, image 2 gives 1
// - 0.125 / 0.25 = 0.5 and image 3 gives 0.
float SliderGroup::FillOf(int k, int n, float value) {
    const float a = 1.0f / static_cast<float>(n);
    if (value > a * static_cast<float>(k)) return 1;
    const float b = a * static_cast<float>(k) - value;
    return a > b ? 1 - b / a : 0;
}

void SliderGroup::OnFrame() {
    if (Value == m_Shown) return;
    m_Shown = Value;
    Redraw();
}

void SliderGroup::Redraw() {
    if (!m_HasChilds) return;
    const int n = static_cast<int>(m_Childs.size());
    for (int k = 1; k <= n; ++k)
        if (Engine::Image* image = m_Childs[static_cast<std::size_t>(k - 1)].Get()) image->SetFillAmount(FillOf(k, n, Value));
}
