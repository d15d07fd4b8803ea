/*
 * Gives the ground tiles a common base whose described flag lets code tell a hole tile without
 * casting to the derived type.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Base of the ground tiles.
class GroundBlockItemBase : public Engine::Behaviour {
public:
    bool IsHoleItem() const { return m_IsHoleItem; }

    static void Describe(Engine::TypeBuilder<GroundBlockItemBase>& b) {
        b.Base<Engine::Behaviour>().Field("m_IsHoleItem", &GroundBlockItemBase::m_IsHoleItem);
    }

protected:
    bool m_IsHoleItem = false;
};
