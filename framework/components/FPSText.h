#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace Vesk {

/// Shows "FPS:" and the frames counted over each second of real time on its object's label.
class FPSText : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<FPSText>& b);

protected:
    void OnCreate() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::Text> m_Text;
    float m_Timer = 0;
    int m_Counter = 0;
};

}  // namespace Vesk
