/*
 * Sets the main camera's orthographic size from a design resolution and the current screen.
 * SetDesign only stores the values; Fit applies them at creation and every frame, so a resized
 * screen or new design takes effect without further calls.
 */
#include "components/scene/CameraSizeFitter.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cstdint>

void CameraSizeFitter::SetDesign(int width, int height, float size) {
    m_Width = width;
    m_Height = height;
    m_Size = size;
}

float CameraSizeFitter::FittedSize(int width, int height, float size, int screenWidth, int screenHeight) {
    // The products are taken in 64 bits: pixel sizes of large screens overflow 32.
    const auto across = static_cast<std::int64_t>(width) * screenHeight;
    const auto down = static_cast<std::int64_t>(height) * screenWidth;
    // Zero when the design height or the screen width is zero; the design size is kept rather than
    // dividing by it.
    if (down == 0) return size;
    // Design 1080 × 1920 at 9.6 on a 1080 × 2400 screen gives a ratio of 1.25, so 12.
    return std::max(size, size * static_cast<float>(static_cast<double>(across) / static_cast<double>(down)));
}

void CameraSizeFitter::Fit() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    camera->SetOrthographicSize(FittedSize(m_Width, m_Height, m_Size, Engine::Screen::Width(), Engine::Screen::Height()));
}
