#pragma once

#include "components/slab/ClipperBehaviour.h"

/// A rectangle of `Size` centred on its object.
class BoxClipper : public ClipperBehaviour {
public:
    BoxClipper() = default;
    explicit BoxClipper(Engine::Vec2 size) : m_Size(size) {}

    Engine::Vec2 Size() const { return m_Size; }
    void SetSize(Engine::Vec2 size) { m_Size = size; }
    static void Describe(Engine::TypeBuilder<BoxClipper>& b);

    void Build() override;
    ClipBounds GetBounds() const override;
    /// The block's box and the clipper's box meet; touching edges count.
    bool CheckBlockOverlapping(Engine::Vec2 p, float size) const override;

private:
    Engine::Vec2 m_Size{1, 1};
    Engine::Vec2 m_Centre;
};
