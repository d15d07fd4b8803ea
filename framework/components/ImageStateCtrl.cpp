/*
 * Applies a state to the image that OnCreate finds; without that image SetValue does nothing and
 * does not remember the value.
 */
#include "framework/components/ImageStateCtrl.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Vesk {

void ImageStateCtrl::OnCreate() { m_Image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

void ImageStateCtrl::SetValue(int value) {
    Engine::Image* image = m_Image.Get();
    if (!image || value < 0) return;
    const auto index = static_cast<std::size_t>(value);
    // Each list is checked by itself: with 3 sprites and 2 colors, value 2 changes the sprite and
    // keeps the tint.
    if (index < m_Sprites.size()) image->SetSprite(m_Sprites[index]);
    if (index < m_Colors.size()) image->SetColor(m_Colors[index]);
}

void ImageStateCtrl::Describe(Engine::TypeBuilder<ImageStateCtrl>& b) {
    b.Base<StateCtrl>().Field("sprites", &ImageStateCtrl::m_Sprites).Field("colors", &ImageStateCtrl::m_Colors);
}

}  // namespace Vesk
