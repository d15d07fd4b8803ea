#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Button;
}

/// A star rating made of the buttons below its object: clicking a star rates up to it; each
/// star's first child is its lit mark.
class StarGroups : public Engine::Behaviour {
public:
    /// The number of lit stars (a count, not the length of a lit run).
    int Value() const;
    /// Lights the first min(stars, value) stars and raises OnValueChange, changed or not.
    void SetValue(int value);
    Engine::Event<void()>& OnValueChange() { return m_OnValueChange; }
    int StarCount() const { return static_cast<int>(m_Stars.size()); }

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::Button>> m_Stars;
    Engine::Event<void()> m_OnValueChange;
};
