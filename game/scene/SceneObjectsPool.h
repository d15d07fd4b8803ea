#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/SceneObjectType.h"
#include "game/gameplay/EffectType.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Template;
class Texture2D;
}  // namespace Engine

class LauncherObjectsCtrl;

/// The one place where scene content is made from templates: template cache, pools of
/// parked scene objects and effects, the level scene, the result effect, alpha textures.
/// Pools hold handles, so an object destroyed elsewhere is skipped, never reused.
class SceneObjectsPool : public Engine::Behaviour {
public:
    static constexpr int EffectPreloadCount = 15;

    /// The live pool, or null.
    static SceneObjectsPool* Instance() { return s_Instance.Get(); }

    /// Creates the parents and fills the effect pools.
    void Preload();
    /// Builds level `levelId` under the scene object parent and runs its LevelScene's Init.
    /// Null (logged) when the level has no template or its LevelScene is missing or cannot
    /// wire it; nothing of the failed build stays in the scene then.
    Engine::SceneObject* GenerateLevel(uint32_t levelId);
    /// Removes level `levelId` if it is in the scene (the level analysis is reset first).
    void ClearLevelScene(uint32_t levelId);
    /// The recorded instance of level `levelId`, or null.
    Engine::SceneObject* LevelInstance(uint32_t levelId) const;

    /// An active object of `type` under `parent` at local position `pos`; a parked one is
    /// reused (and moved under `parent`). Null when the kind has no row or template.
    Engine::SceneObject* GetSceneObject(SceneObjectType type, Engine::Transform* parent, Engine::Vec3 pos);
    void RecycleObjects(SceneObjectType type, Engine::SceneObject* obj);
    /// An active effect of `type` (with its EffectController), or null without a template.
    Engine::SceneObject* GetEffectObject(EffectType type);
    void RecycleEffectObject(EffectType type, Engine::SceneObject* obj);
    /// Moves `obj` under the scene object parent, keeping its world position, scale one.
    void ChangeToPoolParent(Engine::SceneObject& obj);

    void ShowResultEffect();
    void HideResultEffect();

    std::shared_ptr<Engine::Texture2D> GetAlphaTexture();
    void RecycleAlphaTexture(std::shared_ptr<Engine::Texture2D> texture);
    static void TestAlphaTexture(Engine::Texture2D& texture);
    void DestroyAllObjects();

    Engine::Transform* SceneObjParent() const { return m_SceneObjParent.Get(); }
    Engine::Transform* EffectObjParent() const { return m_EffectObjParent.Get(); }
    /// Parked objects of a kind, effects of a type (for checks).
    std::size_t ParkedCount(SceneObjectType type) const;
    std::size_t ParkedEffectCount(EffectType type) const;
    LauncherObjectsCtrl* LauncherObjects() const;
    Engine::SceneObject* ResultEffect() const { return m_ResultEffectObj.Get(); }

    static void Describe(Engine::TypeBuilder<SceneObjectsPool>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using Parked = std::deque<Engine::Ref<Engine::SceneObject>>;

    const Engine::Template* GetOriSceneObj(SceneObjectType type, const std::string* path);
    void LoadOriEffect(EffectType type);
    Engine::Transform& EnsureParent(Engine::Ref<Engine::Transform>& parent, const char* name);
    static Engine::SceneObject* TakeParked(Parked& list);
    /// Instantiates under `parent` with local position zero, rotation identity, scale one.
    static Engine::SceneObject* InstantiateUnder(const Engine::Template* source, Engine::Transform* parent);
    Engine::SceneObject* MakeEffect(EffectType type);

    inline static Engine::Ref<SceneObjectsPool> s_Instance;

    Engine::Vec3 m_PoolPos{-10000.0f, -10000.0f, -10000.0f};
    std::map<SceneObjectType, const Engine::Template*> m_OriObjectsDic;
    std::map<SceneObjectType, Parked> m_ObjectsDic;
    std::map<EffectType, const Engine::Template*> m_OriEffectObjectsDic;
    std::map<EffectType, Parked> m_EffectObjectsDic;
    std::map<uint32_t, const Engine::Template*> m_OriLevelsDic;
    std::map<uint32_t, Engine::Ref<Engine::SceneObject>> m_LevelsDic;
    Engine::Ref<Engine::Transform> m_SceneObjParent;
    Engine::Ref<Engine::Transform> m_EffectObjParent;
    std::vector<std::shared_ptr<Engine::Texture2D>> m_AlphaTexList;
    Engine::TemplateRef m_OriResultEffectObj;
    Engine::Vec3 m_ResultEffectScale{20.0f, 20.0f, 20.0f};
    bool m_NeedShowResultEffect = false;
    Engine::Ref<Engine::SceneObject> m_ResultEffectObj;
    Engine::Ref<LauncherObjectsCtrl> m_LauncherObjectsCtrl;
};
