/*
 * Steps through a list of sprites on a timer. Play picks the start index and shows that sprite at
 * once; OnFrame then calls StepOnce when the due time in m_Timer is reached, and StepOnce shows a
 * sprite, advances the index and wraps or stops at the end.
 */
#include "components/widgets/ImageAnimtion.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

float GameNow() { return Engine::Runtime::Get().GetTime().TimeSinceStart(); }

}  // namespace

void ImageAnimtion::OnCreate() {
    m_Image = Owner().GetComponent<Engine::Image>();
    if (!m_Image) m_Sr = Owner().GetComponent<Engine::SpriteRenderer>();
}

void ImageAnimtion::OnEnable() {
    if (IsAutoPlay) Play();
}

void ImageAnimtion::Play() {
    const int count = static_cast<int>(Sprites.size());
    if (count < 2) return;
    if (RandomStart) {
        // Xorshift never leaves zero, so a zero seed is replaced by 1.
        if (m_RandomState == 0) m_RandomState = Seed ? Seed : 1;
        // xorshift32: a random start without a process-wide generator.
        m_RandomState ^= m_RandomState << 13;
        m_RandomState ^= m_RandomState >> 17;
        m_RandomState ^= m_RandomState << 5;
        m_Index = static_cast<int>(m_RandomState % static_cast<std::uint32_t>(count));
    } else {
        m_Index = 0;
    }
    m_IsPlay = true;
    m_Timer = GameNow();
    StepOnce();
}

void ImageAnimtion::Stop() {
    m_Index = 0;
    m_IsPlay = false;
    EndEvent.Invoke();
}

void ImageAnimtion::OnFrame() {
    if (m_IsPlay && m_Timer <= GameNow()) StepOnce();
}

void ImageAnimtion::StepOnce() {
    const int count = static_cast<int>(Sprites.size());
    if (count == 0) return;
    // Counts on from the last due time, not from now, so late frames don't stretch the pass: 4
    // sprites in 1 second fall due every 0.25 s.
    m_Timer += AnimTime / static_cast<float>(count);
    const auto& sprite = Sprites[static_cast<std::size_t>(m_Index)];
    if (Engine::Image* image = m_Image.Get()) image->SetSprite(sprite);
    if (Engine::SpriteRenderer* sr = m_Sr.Get()) sr->SetSprite(sprite);
    if (++m_Index >= count) {
        if (IsLoop) {
            m_Index = 0;
        } else {
            // Stop brings the index, now one past the end, back to 0 before it raises EndEvent.
            Stop();
        }
    }
}
