/*
 * Gathers the buttons below its object once, in OnCreate, and wires each click to SetValue. The
 * rating is not stored: SetValue switches the marks on or off and Value counts them back, so the
 * marks themselves are the state.
 */
#include "components/widgets/StarGroups.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

Engine::SceneObject* Mark(Engine::Button* star) {
    if (!star || star->GetTransform().ChildCount() == 0) return nullptr;
    return &star->GetTransform().GetChild(0).Owner();
}

}  // namespace

void StarGroups::OnCreate() {
    for (Engine::Button* star : Owner().GetComponentsInChildren<Engine::Button>(false)) {
        m_Stars.emplace_back(star);
        // The rating comes from the place among siblings, whereas SetValue lights by list order;
        // the two agree when the stars are the leading siblings, found in order.
        const int rating = star->GetTransform().GetSiblingIndex() + 1;
        star->OnClick().Add([this, rating] { SetValue(rating); });
        if (Engine::SceneObject* mark = Mark(star)) mark->SetActive(false);
    }
}

int StarGroups::Value() const {
    int lit = 0;
    for (const auto& star : m_Stars)
        if (Engine::SceneObject* mark = Mark(star.Get()); mark && mark->ActiveInHierarchy()) ++lit;
    return lit;
}

void StarGroups::SetValue(int value) {
    const int n = std::min(StarCount(), value);
    for (int i = 0; i < StarCount(); ++i)
        if (Engine::SceneObject* mark = Mark(m_Stars[static_cast<std::size_t>(i)].Get())) mark->SetActive(i < n);
    m_OnValueChange.Invoke();
}
