#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "framework/components/StateCtrl.h"

namespace Vesk {

/// Shows the child of `root` at the value's index and hides every other child; a value past
/// the children hides them all.
class ActiveStateCtrl : public StateCtrl {
public:
    /// The transform whose children are the states; the component's own when unset.
    Engine::Transform& Root() const;
    void SetRoot(Engine::Transform* root) { m_Root = Engine::Ref<Engine::Transform>(root); }
    void SetValue(int value) override;

    static void Describe(Engine::TypeBuilder<ActiveStateCtrl>& b);

private:
    Engine::Ref<Engine::Transform> m_Root;
};

}  // namespace Vesk
