#include "engine/desktop/PoseInterpolator.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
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

namespace {

/// The body that moves `o`: on it or on its nearest ancestor that has one.
const RigidBody* BodyOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (const RigidBody* body = p->GetComponent<RigidBody>()) return body->Enabled() ? body : nullptr;
    return nullptr;
}

}  // namespace

float PoseInterpolator::PhysicsAlpha(const Time& time) {
    const double lag = (time.TimeExact() - time.PhysicsTimeExact()) / static_cast<double>(time.FixedDeltaTime());
    return Mathf::Clamp01(static_cast<float>(lag));
}

void PoseInterpolator::CaptureRenderers() {
    BeginCapture();
    const Runtime* runtime = Runtime::Current();
    const float physicsAlpha = runtime ? PhysicsAlpha(runtime->GetTime()) : 1.0f;
    for (const Renderer* r : Renderer::All()) {
        const Transform& t = r->GetTransform();
        Pose pose{t.Position(), t.Rotation(), t.LossyScale()};
        const RigidBody* body = BodyOf(r->Owner());
        if (const auto step = body ? body->LastStepPoses() : std::nullopt) {
            // Back from where the step ended by the part of it not yet due. An offset, not a
            // placement: whatever code did to the object after the step is kept.
            pose.Position -= (step->EndPosition - step->StartPosition) * (1.0f - physicsAlpha);
            if (&body->Owner() == &r->Owner() && t.Rotation() == step->EndRotation)
                pose.Rotation = Quat::Slerp(step->StartRotation, step->EndRotation, physicsAlpha);
        }
        Record(t.Handle(), pose);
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
