#include "engine/desktop/PoseInterpolator.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

void PoseInterpolator::Record(ObjectHandle key, const Pose& pose) {
    auto [it, added] = m_Entries.try_emplace(Key(key));
    Entry& e = it->second;
    // EndCapture dropped every key the previous capture missed, so a kept one was in it.
    if (!added && e.Capture != m_Capture) {
        e.Fresh = false;
        e.Previous = e.Current;
    }
    e.Current = pose;
    e.Capture = m_Capture;
    e.Blend = !e.Fresh && e.Previous != pose && Vec3::Distance(e.Previous.Position, pose.Position) <= m_SnapDistance;
}

void PoseInterpolator::EndCapture() {
    std::erase_if(m_Entries, [this](const auto& kv) { return kv.second.Capture != m_Capture; });
}

void PoseInterpolator::CaptureRenderers() {
    BeginCapture();
    for (const Renderer* r : Renderer::All()) {
        const Transform& t = r->GetTransform();
        Record(t.Handle(), {t.Position(), t.Rotation(), t.LossyScale()});
    }
    EndCapture();
}

Mat4 PoseInterpolator::World(ObjectHandle key, const Mat4& current, float alpha) const {
    if (alpha >= 1.0f) return current;
    auto it = m_Entries.find(Key(key));
    if (it == m_Entries.end() || !it->second.Blend) return current;
    const Pose& a = it->second.Previous;
    const Pose& b = it->second.Current;
    return Mat4::TRS(Vec3::Lerp(a.Position, b.Position, alpha), Quat::Slerp(a.Rotation, b.Rotation, alpha),
                     Vec3::Lerp(a.Scale, b.Scale, alpha));
}

}  // namespace Engine
