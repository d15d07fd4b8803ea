#pragma once

#include "engine/core/Delegate.h"

#include <memory>

namespace Vesk::Event {

/// A value that tells subscribers about its changes.
template <typename T>
class IBindable {
public:
    virtual ~IBindable() = default;
    virtual const T& Value() const = 0;
    virtual void Add(Engine::Delegate<void(const T&)> onChange) = 0;
    virtual void Remove(const Engine::Delegate<void(const T&)>& onChange) = 0;

    /// Expires when the value is destroyed, so a binding that outlives it lets it be.
    std::weak_ptr<const void> Lifetime() const { return m_Alive; }

private:
    std::shared_ptr<const void> m_Alive = std::make_shared<int>(0);
};

}  // namespace Vesk::Event
