#pragma once

#include "engine/core/Behaviour.h"

/// Keeps the design width of a portrait layout on screen: the main camera's orthographic
/// half-height grows on screens relatively narrower than the design and stays at the
/// design size on wider ones.
class CameraSizeFitter : public Engine::Behaviour {
public:
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    float Size() const { return m_Size; }
    /// The design resolution in pixels and its orthographic half-height.
    void SetDesign(int width, int height, float size);

    /// The half-height for a screen: max(size, size × (width × screenHeight) / (height × screenWidth)).
    static float FittedSize(int width, int height, float size, int screenWidth, int screenHeight);
    /// Sets the main camera's size for the current screen; nothing without a main camera.
    void Fit();

protected:
    void OnCreate() override { Fit(); }

private:
    void OnFrame() override { Fit(); }

    int m_Width = 1080;
    int m_Height = 1920;
    float m_Size = 9.6f;
};
