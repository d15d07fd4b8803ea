#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/core/UIViewFlag.h"
#include "game/core/UIViewType.h"

#include <any>
#include <map>
#include <memory>
#include <string>

namespace UI {

class UIViewBase;

/// Loads, caches, opens and closes the views of UIViewFlag under the object tagged
/// "UIParent". At most one open view per flag; templates are loaded once per run.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* ParentTag = "UIParent";

    /// Finds the interface root (logged when the scene has none).
    void Init() override;

    /// Opens the view of `flag` with `param` as the last child of the root. Nothing happens
    /// when that flag is already open; a missing template or view component is logged.
    /// `type` has no effect. Returns the view, or null.
    UIViewBase* OpenView(UIViewFlag flag, const std::any& param = {}, UIViewType type = UIViewType::panel);
    /// Closes the open view of `flag`, if any (destroyed at the end of the frame).
    void CloseView(UIViewFlag flag);
    /// "Prefabs/UI/" followed by the flag's name.
    static std::string GetUITemplatePath(UIViewFlag flag);

    /// The open view of `flag`, or null.
    UIViewBase* GetView(UIViewFlag flag) const;
    bool IsOpen(UIViewFlag flag) const { return GetView(flag) != nullptr; }
    bool IsCached(UIViewFlag flag) const { return m_OriUIDic.count(flag) != 0; }
    /// The interface root; looked up again when the one found before is gone.
    Engine::Transform* Parent();

private:
    Engine::Ref<Engine::Transform> m_Parent;
    /// Own copies of the templates, so clearing the resource cache cannot pull them away.
    std::map<UIViewFlag, std::unique_ptr<Engine::SceneObject>> m_OriUIDic;
    std::map<UIViewFlag, Engine::Ref<Engine::SceneObject>> m_UIViewDic;
};

}  // namespace UI
