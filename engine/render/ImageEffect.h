#pragma once

namespace Engine {

class Camera;
class Material;

/// A full-screen pass after a camera has drawn its frame: the front end draws the camera's
/// image to its output through the material returned (null: the pass is skipped). Added to
/// a camera with Camera::AddImageEffect; runs in the order added.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual const Material* OnRenderImage(const Camera& camera) = 0;
};

}  // namespace Engine
