#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"
#include "engine/ui/Image.h"
#include "framework/components/StateCtrl.h"

#include <memory>
#include <vector>

namespace Vesk {

/// Shows the value's sprite and tint on the image of its object; a value past either list
/// leaves that part as it is.
class ImageStateCtrl : public StateCtrl {
public:
    std::vector<std::shared_ptr<Engine::Sprite>>& Sprites() { return m_Sprites; }
    std::vector<Engine::Color>& Colors() { return m_Colors; }
    void SetValue(int value) override;

    static void Describe(Engine::TypeBuilder<ImageStateCtrl>& b);

protected:
    void OnCreate() override;

private:
    std::vector<std::shared_ptr<Engine::Sprite>> m_Sprites;
    std::vector<Engine::Color> m_Colors;
    Engine::Ref<Engine::Image> m_Image;
};

}  // namespace Vesk
