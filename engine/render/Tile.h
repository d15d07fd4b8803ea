#pragma once

#include "engine/render/TileBase.h"

namespace Engine {

/// A plain tile: one colour over the whole cell.
class Tile : public TileBase {
public:
    Tile() = default;
    explicit Tile(Color color) : m_Color(color) {}
    Color TileColor() const override { return m_Color; }
    void SetColor(Color c) { m_Color = c; }

private:
    Color m_Color = Color::White();
};

}  // namespace Engine
