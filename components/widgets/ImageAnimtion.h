#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

/// Plays a row of sprites on the UI image (or else the 2D sprite) on its object, one pass in
/// `AnimTime` seconds, at a fixed pace: after a slow frame it catches up one sprite a frame.
class ImageAnimtion : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    Engine::Event<void()> EndEvent;
    float AnimTime = 1;
    bool IsAutoPlay = false;
    bool IsLoop = false;
    bool RandomStart = false;
    /// Seeds the random start, so a run is reproducible.
    std::uint32_t Seed = 1;

    /// Nothing with fewer than two sprites; otherwise the first sprite shows at once.
    void Play();
    /// Back to the first index; the last sprite shown stays. Raises EndEvent.
    void Stop();
    bool IsPlay() const { return m_IsPlay; }
    int Index() const { return m_Index; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnFrame() override;
    void StepOnce();

    Engine::Ref<Engine::Image> m_Image;
    Engine::Ref<Engine::SpriteRenderer> m_Sr;
    int m_Index = 0;
    bool m_IsPlay = false;
    float m_Timer = 0;
    std::uint32_t m_RandomState = 0;
};
