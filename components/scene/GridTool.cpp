/*
 * Respaces the children along local x, only in a frame where Value differs from the last one
 * applied.
 */
#include "components/scene/GridTool.h"

#include "engine/core/Transform.h"

void GridTool::OnFrame() {
    if (Value == m_LastValue) return;
    m_LastValue = Value;
    Engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i).SetLocalPosition({Value * static_cast<float>(i), 0, 0});
}
