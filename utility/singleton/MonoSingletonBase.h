#pragma once

#include "engine/core/Behaviour.h"

#include <typeindex>

namespace Orlo::Singleton {

/// Base of scene-component singletons; `Type` is the type it registers under.
class MonoSingletonBase : public Engine::Behaviour {
public:
    std::type_index Type() const { return m_Type; }

protected:
    void SetType(std::type_index type) { m_Type = type; }

private:
    std::type_index m_Type = typeid(void);
};

}  // namespace Orlo::Singleton
