#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gallery {

/// Calls a page's per-frame functions; it lives on the page's canvas, so they stop with it.
class FrameHooks : public Engine::Behaviour {
public:
    void Add(std::function<void()> f) { m_Hooks.push_back(std::move(f)); }
    void Keep(std::shared_ptr<void> state) { m_Kept.push_back(std::move(state)); }

private:
    void OnLateFrame() override {
        for (std::size_t i = 0; i < m_Hooks.size(); ++i) m_Hooks[i]();
    }
    std::vector<std::function<void()>> m_Hooks;
    std::vector<std::shared_ptr<void>> m_Kept;
};

}  // namespace Gallery
