#pragma once

#include "engine/core/TypeBuilder.h"
#include "framework/components/StateCtrl.h"

#include <cstdint>

namespace Vesk {

/// Shows its own object exactly when the value is its `state`.
class SelfActiveStateCtrl : public StateCtrl {
public:
    std::int32_t State() const { return m_State; }
    void SetState(std::int32_t state) { m_State = state; }
    void SetValue(int value) override;

    static void Describe(Engine::TypeBuilder<SelfActiveStateCtrl>& b);

private:
    std::int32_t m_State = 0;
};

}  // namespace Vesk
