/*
 * Builds scene content from templates and takes it back for reuse. A request for an object or
 * effect first tries the queue of its kind and builds a new instance from the cached template when
 * nothing usable is parked; recycling deactivates the object and appends its handle to that queue.
 * Effects need Preload to have loaded their templates, while scene objects and levels load theirs
 * on first use. Levels are not queued: the old instance of a level is destroyed before its new one
 * is built.
 */
#include "game/scene/SceneObjectsPool.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture2D.h"
#include "game/core/ConstData.h"
#include "game/core/GameMain.h"
#include "game/core/ResourcesPath.h"
#include "game/gameplay/EffectController.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/gameplay/LevelInfoAnalysis.h"
#include "game/scene/LevelScene.h"

#include <array>
#include <string>

using namespace Engine;

namespace {

// Preload is what loads effect templates, and it goes by this list, so a type left out here has
// none and GetEffectObject returns null for it.
constexpr std::array<EffectType, 4> EffectLoadOrder = {EffectType::BallPot, EffectType::BallDisappear, EffectType::lanse,
                                                       EffectType::zise};

// Null stands for a type without a case, which LoadOriEffect reports.
const char* EffectTemplateName(EffectType type) {
    switch (type) {
        case EffectType::BallPot: return "jinqiu";
        case EffectType::BallDisappear: return "xiaoshi";
        case EffectType::lanse: return "lanse";
        case EffectType::zise: return "zise";
    }
    return nullptr;
}

/// A body out of the world keeps its velocities for when it comes back; a parked object
/// comes back at rest, as a new one would.
void PutAtRest(SceneObject& obj) {
    for (RigidBody* body : obj.GetComponentsInChildren<RigidBody>(true)) {
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
    }
}

}  // namespace

void SceneObjectsPool::Describe(TypeBuilder<SceneObjectsPool>& b) {
    b.Base<Behaviour>()
        .Field("m_SceneObjParent", &SceneObjectsPool::m_SceneObjParent)
        .Field("m_EffectObjParent", &SceneObjectsPool::m_EffectObjParent)
        .Field("m_OriResultEffectObj", &SceneObjectsPool::m_OriResultEffectObj)
        .Field("m_ResultEffectScale", &SceneObjectsPool::m_ResultEffectScale)
        .Field("m_NeedShowResultEffect", &SceneObjectsPool::m_NeedShowResultEffect);
}

void SceneObjectsPool::OnCreate() {
    s_Instance = this;
    SceneObject& own = Owner();
    // The pool sits below its parent, so the parent is what must survive a scene load; without
    // one, its own object is kept.
    SceneObject::KeepAcrossLoads(own.Parent() ? own.Parent() : &own);
    m_LauncherObjectsCtrl = &own.AddComponent<LauncherObjectsCtrl>();
}

LauncherObjectsCtrl* SceneObjectsPool::LauncherObjects() const { return m_LauncherObjectsCtrl.Get(); }

void SceneObjectsPool::OnDestroy() {
    // A newer pool may have replaced this one in OnCreate; the handle is then left pointing at the
    // newer pool.
    if (s_Instance.Get() == this || !s_Instance) s_Instance.Reset();
}

// Fills the caller's handle when it is empty or its object is gone, so it can be asked again
// before each use.
Transform& SceneObjectsPool::EnsureParent(Ref<Transform>& parent, const char* name) {
    if (!parent) {
        SceneObject* made = SceneObject::Create(name);
        // The pool outlives scene loads, and so must what it parks and parents.
        SceneObject::KeepAcrossLoads(made);
        parent = &made->GetTransform();
    }
    return *parent;
}

// The parents come first because MakeEffect instantiates under m_EffectObjParent. If every
// template loads and every instance is made, 4 types times 15 leaves 60 parked effects.
void SceneObjectsPool::Preload() {
    EnsureParent(m_SceneObjParent, "SceneObjectsParent");
    EnsureParent(m_EffectObjParent, "EffectObjectsParent");
    for (EffectType type : EffectLoadOrder) LoadOriEffect(type);
    for (EffectType type : EffectLoadOrder) {
        // A type whose template failed to load has already been logged and gets no queue here.
        if (!m_OriEffectObjectsDic.contains(type)) continue;
        Parked& list = m_EffectObjectsDic[type];
        list.clear();
        for (int i = 0; i < EffectPreloadCount; ++i) {
            SceneObject* obj = MakeEffect(type);
            if (!obj) break;
            obj->SetActive(false);
            list.emplace_back(obj);
        }
    }
}

void SceneObjectsPool::LoadOriEffect(EffectType type) {
    const char* name = EffectTemplateName(type);
    if (!name) {
        Log::Error("=== " + std::string(ToString(type)) + "'s prefab is not existed. ===");
        return;
    }
    const Template* t = Resources::LoadTemplate(ResourcesPath::GetEffectFullPath(name));
    if (!t) {
        Log::Error("=== " + std::string(ToString(type)) + "'s prefab is load failure. ===");
        return;
    }
    m_OriEffectObjectsDic[type] = t;
}

// Overwrites the placement the template gives its root, so callers start from a known local
// transform.
SceneObject* SceneObjectsPool::InstantiateUnder(const Template* source, Transform* parent) {
    if (!source) return nullptr;
    SceneObject* obj = Instantiate(source, parent);
    if (!obj) return nullptr;
    Transform& t = obj->GetTransform();
    t.SetLocalPosition(Vec3::Zero());
    t.SetLocalRotation(Quat::Identity());
    t.SetLocalScale(Vec3::One());
    return obj;
}

SceneObject* SceneObjectsPool::MakeEffect(EffectType type) {
    auto it = m_OriEffectObjectsDic.find(type);
    if (it == m_OriEffectObjectsDic.end()) return nullptr;
    SceneObject* obj = InstantiateUnder(it->second, m_EffectObjParent.Get());
    if (!obj) return nullptr;
    // Type is set only on a controller added here; one that came with the template keeps its own
    // value.
    if (!obj->GetComponent<EffectController>()) obj->AddComponent<EffectController>().Type = type;
    return obj;
}

// Takes the oldest handle first. With a destroyed object in front of A and B, the dead handle is
// dropped, A is returned and B stays queued.
SceneObject* SceneObjectsPool::TakeParked(Parked& list) {
    while (!list.empty()) {
        SceneObject* obj = list.front().Get();
        list.pop_front();
        if (obj) return obj;  // destroyed ones are dropped
    }
    return nullptr;
}

SceneObject* SceneObjectsPool::GetEffectObject(EffectType type) {
    SceneObject* obj = nullptr;
    if (auto it = m_EffectObjectsDic.find(type); it != m_EffectObjectsDic.end()) obj = TakeParked(it->second);
    // The preloaded 15 are no limit: a 16th effect in use at once is built here and joins the
    // queue when recycled.
    if (!obj) obj = MakeEffect(type);
    if (!obj) return nullptr;
    obj->SetActive(true);
    return obj;
}

// The type picks the queue and is not compared with the object, so pass the one the effect was
// requested with.
void SceneObjectsPool::RecycleEffectObject(EffectType type, SceneObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    m_EffectObjectsDic[type].emplace_back(obj);
}

const Template* SceneObjectsPool::GetOriSceneObj(SceneObjectType type, const std::string* path) {
    // Once a template is cached the path is no longer looked at. A failed load is not cached, so
    // the next request tries again.
    if (auto it = m_OriObjectsDic.find(type); it != m_OriObjectsDic.end()) return it->second;
    if (!path || path->empty()) return nullptr;
    const Template* t = Resources::LoadTemplate(*path);
    if (t) m_OriObjectsDic[type] = t;
    return t;
}

// A new instance gets its rotation and scale reset by InstantiateUnder; for a reused one this
// method sets only parent, velocities and position. GenerateSceneObject sets the scale itself
// afterwards.
SceneObject* SceneObjectsPool::GetSceneObject(SceneObjectType type, Transform* parent, Vec3 pos) {
    SceneObject* obj = nullptr;
    if (auto it = m_ObjectsDic.find(type); it != m_ObjectsDic.end()) obj = TakeParked(it->second);
    if (obj) {
        // The caller's parent, not the one it was parked under (which may be gone by now).
        obj->GetTransform().SetParent(parent, false);
        PutAtRest(*obj);
    } else {
        const Common::Data::SceneObjectConfig* cfg = GameMain::Instance().StaticData().SceneObjectCfg();
        const std::string* path = cfg ? cfg->GetPath(type) : nullptr;
        obj = InstantiateUnder(GetOriSceneObj(type, path), parent);
    }
    if (!obj) return nullptr;
    obj->SetActive(true);
    obj->GetTransform().SetLocalPosition(pos);
    return obj;
}

// The object is not moved: it stays under its current parent until GetSceneObject gives it
// another.
void SceneObjectsPool::RecycleObjects(SceneObjectType type, SceneObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    m_ObjectsDic[type].emplace_back(obj);
}

// Counts live objects only and leaves dead handles queued: three handles with one object destroyed
// give 2.
std::size_t SceneObjectsPool::ParkedCount(SceneObjectType type) const {
    auto it = m_ObjectsDic.find(type);
    std::size_t n = 0;
    if (it != m_ObjectsDic.end())
        for (const auto& r : it->second) n += r ? 1 : 0;
    return n;
}

std::size_t SceneObjectsPool::ParkedEffectCount(EffectType type) const {
    auto it = m_EffectObjectsDic.find(type);
    std::size_t n = 0;
    if (it != m_EffectObjectsDic.end())
        for (const auto& r : it->second) n += r ? 1 : 0;
    return n;
}

void SceneObjectsPool::ChangeToPoolParent(SceneObject& obj) {
    obj.GetTransform().SetParent(&EnsureParent(m_SceneObjParent, "SceneObjectsParent"), true);
    // Set after the move, because keeping the world placement can alter the local scale to make up
    // for the new parent's.
    obj.GetTransform().SetLocalScale(Vec3::One());
}

SceneObject* SceneObjectsPool::LevelInstance(uint32_t levelId) const {
    auto it = m_LevelsDic.find(levelId);
    return it == m_LevelsDic.end() ? nullptr : it->second.Get();
}

namespace {

void LevelLoadFailure(uint32_t levelId, const std::string& cause) {
    Log::Error("=== Level " + std::to_string(levelId) + "'s prefab is load failure. ===" +
               (cause.empty() ? "" : " " + cause));
}

}  // namespace

// Clears the old instance, finds the template, builds and records the level, then lets its
// LevelScene wire it. The template is cached per level id, so the table is consulted only until
// the first successful load.
SceneObject* SceneObjectsPool::GenerateLevel(uint32_t levelId) {
    ClearLevelScene(levelId);
    const Template* t = nullptr;
    if (auto it = m_OriLevelsDic.find(levelId); it != m_OriLevelsDic.end()) {
        t = it->second;
    } else {
        const Common::Data::LevelConfig* cfg = GameMain::Instance().StaticData().LevelCfg();
        const Common::Data::LevelEntity* row = cfg ? cfg->GetEntityByStageId(levelId) : nullptr;
        // A row marked with a fault stops the build before its template is loaded, and the fault
        // text goes into the log.
        if (row && !row->Fault.empty()) {
            LevelLoadFailure(levelId, row->Fault);
            return nullptr;
        }
        const std::string* name = row ? &row->LevelPrefName : nullptr;
        if (name && !name->empty()) t = Resources::LoadTemplate(ResourcesPath::GetLevelFullPath(*name));
        if (!t) {
            LevelLoadFailure(levelId, row ? "" : "no level row");
            return nullptr;
        }
        m_OriLevelsDic[levelId] = t;
    }
    Transform& parent = EnsureParent(m_SceneObjParent, "SceneObjectsParent");
    SceneObject* level = Instantiate(t, &parent);
    if (!level) {
        LevelLoadFailure(levelId, "");
        return nullptr;
    }
    level->GetTransform().SetLocalPosition(Vec3::Zero());
    level->GetTransform().SetLocalScale(Vec3::One());
    // Recorded before Init runs, since ClearLevelScene finds the level through this map when the
    // wiring fails.
    m_LevelsDic[levelId] = level;
    LevelScene* scene = level->GetComponent<LevelScene>();
    const char* cause = !scene ? "no LevelScene at its root" : !scene->Init() ? "its LevelScene cannot wire it" : nullptr;
    if (!cause) return level;
    // Half a level must not stay: its launcher would take the next level's releases.
    LevelLoadFailure(levelId, cause);
    ClearLevelScene(levelId);
    return nullptr;
}

// A level that is not recorded leaves the analysis untouched. A record whose object is already
// gone still resets it and is erased.
void SceneObjectsPool::ClearLevelScene(uint32_t levelId) {
    auto it = m_LevelsDic.find(levelId);
    if (it == m_LevelsDic.end()) return;
    LevelInfoAnalysis::Instance().Reset();
    // At once: a level built right after must not share the bus with the old launcher.
    if (SceneObject* level = it->second.Get()) SceneObject::DestroyNow(level);
    m_LevelsDic.erase(it);
}

// The effect is built on the first show and then only switched on and off. If its object has been
// destroyed since, the handle is empty and it is built again.
void SceneObjectsPool::ShowResultEffect() {
    if (!m_NeedShowResultEffect) return;
    if (!m_ResultEffectObj) {
        SceneObject* obj = Instantiate(Resources::LoadTemplate(m_OriResultEffectObj.Path), nullptr);
        if (!obj) {
            Log::Error("=== Result effect's prefab is load failure. ===");
            return;
        }
        Transform& t = obj->GetTransform();
        t.SetLocalPosition({0.0f, -18.2f, -3.4f});
        t.SetLocalRotation(Quat::Euler({-90.0f, 0.0f, 0.0f}));
        t.SetLocalScale(m_ResultEffectScale);
        m_ResultEffectObj = obj;
    }
    m_ResultEffectObj->SetActive(true);
}

void SceneObjectsPool::HideResultEffect() {
    if (m_NeedShowResultEffect && m_ResultEffectObj) m_ResultEffectObj->SetActive(false);
}

namespace {

void Blank(Texture2D& texture) {
    const auto& colors = ConstData::DefaultAlphaTexColors();
    texture.SetPixels(std::vector<Color>(colors.begin(), colors.end()));
    texture.Apply();
}

}  // namespace

std::shared_ptr<Texture2D> SceneObjectsPool::GetAlphaTexture() {
    if (!m_AlphaTexList.empty()) {
        // Moved out before the slot is erased, so the pool keeps no share in a texture it gives
        // away.
        std::shared_ptr<Texture2D> t = std::move(m_AlphaTexList.front());
        m_AlphaTexList.erase(m_AlphaTexList.begin());
        return t;
    }
    auto t = std::make_shared<Texture2D>(256, 256, TextureFormat::Alpha8, false);
    Blank(*t);
    return t;
}

// Blanking happens on return, so a parked texture can be handed out as it is. The caller should
// stop using it, as the next GetAlphaTexture may pass it on.
void SceneObjectsPool::RecycleAlphaTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    Blank(*texture);
    m_AlphaTexList.push_back(std::move(texture));
}

// Paints a full-width white band 50 pixels high starting at 50: 256 times 50 is 12800 colours.
void SceneObjectsPool::TestAlphaTexture(Texture2D& texture) {
    std::vector<Color> white(static_cast<std::size_t>(256 * 50), Color::White());
    texture.SetPixels(0, 50, 256, 50, white);
    texture.Apply();
}

// Touches parked textures only; one still held by a user lives on through its shared pointer.
void SceneObjectsPool::DestroyAllObjects() { m_AlphaTexList.clear(); }
