/*
 * Lays out rows of copied scene objects and pushes a layer down an object tree. Both work through
 * the engine's own objects: the row builder hands each placed copy to the caller's callback, and
 * the layer setter checks its argument once before a private recursive walk.
 */
#include "framework/util/ObjectEx.h"

#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"

namespace Vesk::Util {

void ObjectEx::CreatRow(const Engine::SceneObject& source, Engine::Vec3 center, Engine::Vec3 rigth,
                        Engine::Transform* parent, int count, float space,
                        const std::function<void(Engine::SceneObject&)>& onCreat) {
    if (count <= 0) return;
    auto place = [&](Engine::Vec3 at) {
        Engine::SceneObject* copy = Engine::Instantiate(source, parent);
        copy->GetTransform().SetPosition(at);
        if (onCreat) onCreat(*copy);
    };
    // A single copy needs no direction, so `rigth` is not used here.
    if (count == 1) {
        place(center);
        return;
    }
    Engine::Vec3 step = rigth.Normalized() * space;
    // The row starts at the far end along `rigth` and walks back. With count 4 and space 2 it
    // starts at +4, the even-count shift makes that +3, and the copies land at +3, +1, -1, -3;
    // count 3 gives +2, 0, -2.
    Engine::Vec3 p = center + step * static_cast<float>(count / 2);
    if (count % 2 == 0) p -= step * 0.5f;
    for (int i = 0; i < count; ++i) {
        place(p);
        p -= step;
    }
}

namespace {
// An inactive child ends the descent, so active objects beneath it keep their layer too.
void SetLayerBelow(Engine::SceneObject& obj, int layer) {
    obj.SetLayer(layer);
    for (const auto& child : obj.Children())
        if (child->ActiveSelf()) SetLayerBelow(*child, layer);
}
}  // namespace

void ObjectEx::SetLayer(Engine::SceneObject& obj, int layer) {
    if (layer < 0 || layer > 31)
        throw Engine::ArgumentOutOfRangeError("SetLayer: layer " + std::to_string(layer) + " for '" + obj.Name() +
                                              "' is outside 0..31");
    SetLayerBelow(obj, layer);
}

}  // namespace Vesk::Util
