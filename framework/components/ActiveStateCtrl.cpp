#include "framework/components/ActiveStateCtrl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Vesk {

Engine::Transform& ActiveStateCtrl::Root() const {
    Engine::Transform* root = m_Root.Get();
    return root ? *root : GetTransform();
}

void ActiveStateCtrl::SetValue(int value) {
    Engine::Transform& root = Root();
    // Children are read by index each time: a state's own hooks may not reorder them.
    for (int i = 0; i < root.ChildCount(); ++i) root.GetChild(i).Owner().SetActive(i == value);
}

void ActiveStateCtrl::Describe(Engine::TypeBuilder<ActiveStateCtrl>& b) {
    b.Base<StateCtrl>().Field("root", &ActiveStateCtrl::m_Root);
}

}  // namespace Vesk
