#include "game/ui/UIManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/core/ResourcesPath.h"
#include "game/gameplay/GameSoundCtrl.h"
#include "game/ui/UIViewBase.h"

namespace UI {

namespace {

Engine::Transform* FindTagged(std::string_view tag) {
    Engine::Runtime* rt = Engine::Runtime::Current();
    if (!rt) return nullptr;
    Engine::SceneObject* o = rt->ActiveScene().FindWithTag(tag);
    if (!o) o = rt->PersistentScene().FindWithTag(tag);
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace

void UIManager::Init() {
    Singleton<UIManager>::Init();
    m_Parent = FindTagged(ParentTag);
    if (!m_Parent) Engine::Log::Error(std::string("=== UI parent not found: no object is tagged ") + ParentTag + ". ===");
}

Engine::Transform* UIManager::Parent() {
    if (!m_Parent) m_Parent = FindTagged(ParentTag);
    return m_Parent.Get();
}

std::string UIManager::GetUITemplatePath(UIViewFlag flag) { return std::string(ResourcesPath::UIPrefPath) + ToString(flag); }

UIViewBase* UIManager::GetView(UIViewFlag flag) const {
    auto it = m_UIViewDic.find(flag);
    if (it == m_UIViewDic.end()) return nullptr;
    Engine::SceneObject* view = it->second.Get();
    return view ? view->GetComponent<UIViewBase>() : nullptr;
}

UIViewBase* UIManager::OpenView(UIViewFlag flag, const std::any& param, UIViewType) {
    // A second press of the same button must not stack a second copy of the view.
    if (IsOpen(flag)) return nullptr;

    auto cached = m_OriUIDic.find(flag);
    if (cached == m_OriUIDic.end()) {
        const Engine::Template* source = Engine::Resources::LoadTemplate(GetUITemplatePath(flag));
        if (!source) {
            Engine::Log::Error("=== UI Load failure. " + ToString(flag) + " ===");
            return nullptr;
        }
        cached = m_OriUIDic.emplace(flag, Engine::CloneDetached(source->Prototype())).first;
    }

    Engine::Transform* parent = Parent();
    if (!parent) {
        Engine::Log::Error("=== UI parent not found: " + ToString(flag) + " was not opened. ===");
        return nullptr;
    }
    Engine::SceneObject* instance = Engine::Instantiate(*cached->second, parent);
    if (!instance) return nullptr;
    auto* view = instance->GetComponent<UIViewBase>();
    if (!view) {
        Engine::Log::Error("=== Lack UIViewBase component. ===");
        // Nothing could ever close it: it would cover the screen for good.
        Engine::SceneObject::Destroy(instance);
        return nullptr;
    }
    // Every press in a view is heard; a view's own handlers come first (its sound switch
    // turns the sound on before the click that confirms it).
    GameSoundCtrl::HookButtons(*instance);
    view->InitView(param);
    view->SetCloseAction([this, flag, ref = Engine::Ref<Engine::SceneObject>(instance)] {
        // Only this very instance: a stale action must not close a later view of the flag.
        auto it = m_UIViewDic.find(flag);
        if (it != m_UIViewDic.end() && it->second == ref) CloseView(flag);
    });
    instance->GetTransform().SetLocalPosition({});
    instance->GetTransform().SetLocalScale(Engine::Vec3::One());
    m_UIViewDic[flag] = instance;
    return view;
}

void UIManager::CloseView(UIViewFlag flag) {
    auto it = m_UIViewDic.find(flag);
    if (it == m_UIViewDic.end()) return;
    Engine::SceneObject* view = it->second.Get();
    m_UIViewDic.erase(it);
    if (view) Engine::SceneObject::Destroy(view);
}

}  // namespace UI
