/*
 * Forwards transform and name lookups to the owning scene object, so m_Owner must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

const std::string& Component::Name() const { return m_Owner->Name(); }

// Behaviour's constructor sets the flag, which makes the unchecked cast valid.
Behaviour* Component::AsBehaviour() { return m_IsBehaviour ? static_cast<Behaviour*>(this) : nullptr; }

}  // namespace Engine
