#pragma once

#include "components/slab/ClipperBehaviour.h"
#include "engine/render/Bounds.h"

/// The mesh of the MeshFilter on its object, scaled and moved (not rotated) into the slab's
/// plane; its outline is the mesh's vertices in order. Its own renderer is switched off.
class MeshClipper : public ClipperBehaviour {
public:
    void Build() override;
    ClipBounds GetBounds() const override;
    bool CheckBlockOverlapping(Engine::Vec2 p, float size) const override;

private:
    Engine::Bounds m_Bounds;
};
