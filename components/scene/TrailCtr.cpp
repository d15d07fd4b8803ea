/*
 * Looks up the trail renderer once at creation and empties it on disable, if it still exists.
 */
#include "components/scene/TrailCtr.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

void TrailCtr::OnCreate() { m_Trail = Owner().GetComponent<Engine::TrailRenderer>(); }

void TrailCtr::OnDisable() {
    if (auto* trail = m_Trail.Get()) trail->Clear();
}
