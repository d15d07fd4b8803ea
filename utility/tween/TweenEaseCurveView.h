#pragma once

#include "engine/ui/Graphic.h"
#include "utility/tween/TweenEaseCurveItem.h"

namespace Orlo::Example {

/// Draws one ease preview cell on the canvas: the lines of value 0 and 1, the curve as 100
/// dots in the graphic's colour and the playback indicator, all over its rectangle.
class TweenEaseCurveView : public Engine::Graphic {
public:
    static constexpr float DotSize = 4;
    static constexpr float LineWidth = 3;
    static constexpr Engine::Color LineColor{0.45f, 0.50f, 0.60f};
    static constexpr Engine::Color IndicatorColor{0.95f, 0.45f, 0.35f};

    /// Plots `type` over the element's rectangle.
    void Init(Engine::Ease::Type type);
    const TweenEaseCurveItem& Item() const { return m_Item; }
    TweenEaseCurveItem& Item() { return m_Item; }

    static void Describe(Engine::TypeBuilder<TweenEaseCurveView>& b);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

private:
    void OnFrame() override;

    TweenEaseCurveItem m_Item;
};

}  // namespace Orlo::Example
