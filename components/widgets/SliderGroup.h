#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Image;
}

/// A bar made of several filled images that fill one after another as the value goes from 0 to 1.
class SliderGroup : public Engine::Behaviour {
public:
    float Value = 0;  ///< the fill, 0 to 1; the images follow on the next frame
    void SetChilds(std::vector<Engine::Image*> images);
    /// Fill of image k (1-based) of n at `value`.
    static float FillOf(int k, int n, float value);

private:
    void OnFrame() override;
    void Redraw();

    std::vector<Engine::Ref<Engine::Image>> m_Childs;
    bool m_HasChilds = false;
    float m_Shown = 0;
};
