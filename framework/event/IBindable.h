#pragma once

#include "engine/core/Delegate.h"

namespace Vesk::Event {

/// A value that tells subscribers about its changes.
template <typename T>
class IBindable {
public:
    virtual ~IBindable() = default;
    virtual const T& Value() const = 0;
    virtual void Add(Engine::Delegate<void(const T&)> onChange) = 0;
    virtual void Remove(const Engine::Delegate<void(const T&)>& onChange) = 0;
};

}  // namespace Vesk::Event
