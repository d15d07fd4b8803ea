#pragma once

#include "components/slab/IClip.h"
#include "engine/core/Behaviour.h"

/// What every clipper shares: it builds its outline when created and, on its first frame,
/// cuts it out of every registered slab. Moving it later changes nothing.
class ClipperBehaviour : public Engine::Behaviour, public IClip {
public:
    ClipperLib::Path GetVertices() const override { return m_Vertices; }
    std::shared_ptr<Engine::Mesh> GetMesh() const override { return m_Mesh; }
    /// Builds the outline now from where the object stands (OnCreate does it once).
    virtual void Build() = 0;

protected:
    /// Builds the outline; one that does not build (a template's bad size) is logged with the
    /// object's name and the clipper cuts nothing.
    void OnCreate() override;
    void OnFirstFrame() override;

    ClipperLib::Path m_Vertices;
    std::shared_ptr<Engine::Mesh> m_Mesh;
};
