#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/TextAnchor.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Canvas;
class Image;
class SceneObject;
class Text;
}  // namespace Engine

/// Small builders for the gallery's pages, so a scene reads as its layout. Rectangles are in
/// canvas units (the 720 × 1320 logical screen) from the bottom-left corner of the parent.
namespace Gallery::Ui {

namespace Colors {
inline constexpr Engine::Color Background{0.11f, 0.13f, 0.18f};
inline constexpr Engine::Color Bar{0.17f, 0.20f, 0.28f};
inline constexpr Engine::Color Button{0.27f, 0.45f, 0.78f};
inline constexpr Engine::Color Text{0.94f, 0.95f, 0.97f};
inline constexpr Engine::Color Dim{0.66f, 0.70f, 0.78f};
}  // namespace Colors

/// A root overlay canvas over the screen, scaled to the 720 × 1320 reference.
Engine::Canvas& OverlayCanvas(const std::string& name, int sortingOrder = 0);
/// An empty element at `rect` in its parent.
Engine::SceneObject& Rect(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect);
/// An element stretched over its whole parent.
Engine::SceneObject& Fill(Engine::SceneObject& parent, const std::string& name);
Engine::Image& Panel(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, Engine::Color color);
Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, const std::string& text,
                    int fontSize = 26, Engine::TextAnchor align = Engine::TextAnchor::MiddleLeft,
                    Engine::Color color = Colors::Text);
/// A coloured button with a centred label; `onClick` runs on each click.
Engine::Button& TextButton(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect,
                           const std::string& label, std::function<void()> onClick, int fontSize = 26,
                           Engine::Color color = Colors::Button);

}  // namespace Gallery::Ui
