#pragma once

#include "engine/core/Color.h"

#include <string>

namespace Engine {

/// What a tile map cell holds. Kinds of tile derive from it; a map holds them shared.
class TileBase {
public:
    virtual ~TileBase() = default;
    /// The colour the cell is drawn in.
    virtual Color TileColor() const = 0;
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

}  // namespace Engine
