#include "engine/core/Runtime.h"

#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

Runtime* g_CurrentRuntime = nullptr;

void CollectBehaviours(SceneObject& o, std::vector<ObjectHandle>& out, bool activeOnly) {
    if (activeOnly && !o.ActiveSelf()) return;
    for (const auto& c : o.Components())
        if (c->AsBehaviour()) out.push_back(c->Handle());
    for (const auto& child : o.Children()) CollectBehaviours(*child, out, activeOnly);
}

// Handles collected from behaviours: a live one names that same behaviour.
Behaviour* BehaviourOf(ObjectHandle h) { return static_cast<Behaviour*>(Object::ResolveAny(h)); }

}  // namespace

Runtime::Runtime()
    : m_Scene(std::make_unique<Scene>(this, "Main")),
      m_Persistent(std::make_unique<Scene>(this, "Persistent")),
      m_Previous(g_CurrentRuntime) {
    g_CurrentRuntime = this;
}

Runtime::~Runtime() {
    // Shut down with hooks so behaviours can save or let go of what they hold; until both
    // scenes are empty, as those hooks may make new objects.
    while (!m_Scene->Roots().empty() || !m_Persistent->Roots().empty()) {
        ClearScene();
        while (!m_Persistent->Roots().empty()) DestroyImmediate(*m_Persistent->Roots().back());
        FlushDestroys();
    }
    m_Systems.clear();
    g_CurrentRuntime = m_Previous;
}

Runtime* Runtime::Current() { return g_CurrentRuntime; }

Runtime& Runtime::Get() {
    if (!g_CurrentRuntime) throw InvalidOperationError("no runtime is running");
    return *g_CurrentRuntime;
}

void Runtime::Register(Behaviour& b) {
    b.m_Live = true;
    b.m_LiveIndex = m_Live.size();
    m_Live.push_back({b.Handle(), b.m_DefaultHooks});
}

void Runtime::Unregister(Behaviour& b) {
    if (!b.m_Live) return;
    b.m_Live = false;
    if (b.m_LiveIndex < m_Live.size() && m_Live[b.m_LiveIndex].Handle == b.Handle()) m_Live[b.m_LiveIndex] = {};
    m_Routines.StopAll(b.Handle());
    m_Invokes.CancelAll(b.Handle());
}

void Runtime::Enable(Behaviour& b) {
    const ObjectHandle self = b.Handle();
    Register(b);
    b.OnEnable();
    // OnEnable may have disabled or destroyed it, even freed it.
    if (Behaviour* again = BehaviourOf(self); again && again->m_Live) QueueStart(*again);
}

void Runtime::Disable(Behaviour& b) {
    Unregister(b);
    b.OnDisable();
}

void Runtime::QueueStart(Behaviour& b) {
    if (b.m_Started || b.m_QueuedStart) return;
    b.m_QueuedStart = true;
    m_PendingStart.push_back(b.Handle());
}

Runtime::HandleList::HandleList(Runtime& rt) : m_Runtime(rt) {
    if (!rt.m_FreeLists.empty()) {
        List = std::move(rt.m_FreeLists.back());
        rt.m_FreeLists.pop_back();
    }
}

Runtime::HandleList::~HandleList() {
    List.clear();
    m_Runtime.m_FreeLists.push_back(std::move(List));
}

void Runtime::Activate(SceneObject& root) {
    SceneObject* one[] = {&root};
    Activate(std::span<SceneObject* const>(one));
}

// Every hook below runs on a behaviour looked up again by its handle: any hook may destroy
// any object, its own included, and free it at once.
void Runtime::Activate(std::span<SceneObject* const> roots) {
    HandleList walk(*this);
    std::vector<ObjectHandle>& list = walk.List;
    for (SceneObject* root : roots)
        if (root->ActiveInHierarchy()) CollectBehaviours(*root, list, true);
    for (ObjectHandle h : list) {
        Behaviour* b = BehaviourOf(h);
        if (!b || b->m_Created || b->IsPendingDestroy() || !b->Owner().ActiveInHierarchy()) continue;
        b->m_Created = true;
        b->OnCreate();
    }
    for (ObjectHandle h : list) {
        Behaviour* b = BehaviourOf(h);
        if (!b || !b->m_Created || b->m_Live || !b->m_Enabled || b->IsPendingDestroy()) continue;
        if (!b->Owner().ActiveInHierarchy()) continue;
        Enable(*b);
    }
}

void Runtime::Deactivate(SceneObject& root) {
    HandleList walk(*this);
    std::vector<ObjectHandle>& list = walk.List;
    CollectBehaviours(root, list, false);
    for (ObjectHandle h : list) {
        Behaviour* b = BehaviourOf(h);
        // An earlier OnDisable may have activated the object again.
        if (!b || !b->m_Live || b->Owner().ActiveInHierarchy()) continue;
        Disable(*b);
    }
}

void Runtime::InheritDestroyMark(Component& c) {
    if (c.Owner().IsPendingDestroy()) c.MarkPendingDestroy();
    else c.ClearPendingDestroy();
}

void Runtime::InheritDestroyMark(SceneObject& o) {
    if (o.Parent() && o.Parent()->IsPendingDestroy()) o.MarkPendingDestroy();
    else o.ClearPendingDestroy();
    for (const auto& c : o.Components()) InheritDestroyMark(*c);
    for (const auto& child : o.Children()) InheritDestroyMark(*child);
}

bool Runtime::DestroyHooksRan(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (Behaviour* b = c->AsBehaviour(); b && b->m_Destroyed) return true;
    for (const auto& child : o.Children())
        if (DestroyHooksRan(*child)) return true;
    return false;
}

void Runtime::MarkForDestroy(Object& target) {
    if (target.IsDestroyRequested()) return;
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        o->MarkDestroyRequested();
        InheritDestroyMark(*o);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a transform cannot be destroyed; destroy its object instead ('" + c->Name() + "')");
            return;
        }
        c->MarkDestroyRequested();
    }
    m_PendingDestroy.push_back(target.Handle());
}

void Runtime::DestroyImmediate(Object& target) {
    if (auto* c = dynamic_cast<Component*>(&target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a transform cannot be destroyed; destroy its object instead ('" + c->Name() + "')");
            return;
        }
        const ObjectHandle self = c->Handle();
        c->MarkDestroyRequested();
        if (Behaviour* b = c->AsBehaviour(); b && b->m_Live) Disable(*b);
        c = dynamic_cast<Component*>(Object::ResolveAny(self));
        if (Behaviour* b = c ? c->AsBehaviour() : nullptr; b && b->m_Created) {
            b->m_Created = false;
            b->m_Destroyed = true;
            b->OnDestroy();
        }
        m_Routines.StopAll(self);
        m_Invokes.CancelAll(self);
        c = dynamic_cast<Component*>(Object::ResolveAny(self));
        if (c) std::erase_if(c->Owner().m_Components, [&](const auto& p) { return p.get() == c; });
        return;
    }
    auto* o = dynamic_cast<SceneObject*>(&target);
    if (!o) return;
    const ObjectHandle self = o->Handle();
    o->MarkDestroyRequested();
    InheritDestroyMark(*o);

    // Hooks may move live objects into the dying subtree (they go with it, hooks and all) or
    // out of it (they live on and are skipped here), so the subtree is walked again until a
    // walk runs no hook. Objects created in it never start, so this ends.
    for (bool ran = true; ran;) {
        ran = false;
        o = dynamic_cast<SceneObject*>(Object::ResolveAny(self));
        if (!o) return;  // a hook destroyed it, or an ancestor, already
        HandleList walk(*this);
        std::vector<ObjectHandle>& list = walk.List;
        CollectBehaviours(*o, list, false);
        for (ObjectHandle h : list)
            if (Behaviour* b = BehaviourOf(h); b && b->m_Live && b->IsPendingDestroy()) {
                Disable(*b);
                ran = true;
            }
        for (ObjectHandle h : list)
            if (Behaviour* b = BehaviourOf(h); b && b->m_Created && !b->m_Live && b->IsPendingDestroy()) {
                b->m_Created = false;
                b->m_Destroyed = true;
                b->OnDestroy();
                ran = true;
            }
        for (ObjectHandle h : list)
            if (Behaviour* b = BehaviourOf(h); !b || b->IsPendingDestroy()) {
                m_Routines.StopAll(h);
                m_Invokes.CancelAll(h);
            }
    }
    std::unique_ptr<SceneObject> owned;
    if (o->m_Parent) {
        auto& siblings = o->m_Parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == o; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (Scene* s = o->m_Scene) {
        owned = s->TakeRoot(o);
    }
}

void Runtime::FlushDestroys() {
    // Destroy hooks may destroy more; run until nothing is left.
    while (!m_PendingDestroy.empty()) {
        // The swap leaves the pending list with a kept list's capacity.
        HandleList walk(*this);
        std::vector<ObjectHandle>& batch = walk.List;
        batch.swap(m_PendingDestroy);
        for (ObjectHandle h : batch)
            if (Object* o = Object::ResolveAny(h)) DestroyImmediate(*o);
    }
}

bool Runtime::LoadScene(std::string_view path) {
    const Template* scene = Resources::LoadTemplate(path);
    if (!scene) {
        Log::Error("scene \"" + std::string(path) + "\" could not be loaded");
        return false;
    }
    ClearScene();
    m_Scene->m_Name = scene->Prototype().Name();
    // Every root goes in before any hook runs, so each OnCreate of the scene sees the whole
    // scene and runs before any OnEnable.
    std::vector<SceneObject*> roots;
    for (const auto& child : scene->Prototype().Children()) {
        std::unique_ptr<SceneObject> copy = CloneDetached(*child);
        roots.push_back(copy.get());
        m_Scene->AddRoot(std::move(copy));
    }
    Activate(roots);
    return true;
}

void Runtime::ClearScene() {
    while (!m_Scene->Roots().empty()) DestroyImmediate(*m_Scene->Roots().back());
}

void Runtime::RunPendingStarts() {
    if (m_PendingStart.empty()) return;
    HandleList walk(*this);
    std::vector<ObjectHandle>& batch = walk.List;
    batch.swap(m_PendingStart);
    for (ObjectHandle h : batch) {
        Behaviour* b = dynamic_cast<Behaviour*>(Object::Resolve(h));
        if (!b) continue;
        b->m_QueuedStart = false;
        if (!b->m_Live || b->m_Started) continue;
        b->m_Started = true;
        b->OnFirstFrame();
    }
}

namespace {
// The live list holds behaviours only, and a live handle names the object it was made from.
Behaviour* LiveBehaviour(ObjectHandle h) { return static_cast<Behaviour*>(Object::Resolve(h)); }
}  // namespace

template <std::uint8_t Hook, typename Fn>
void Runtime::ForEachLive(Fn&& fn) {
    const std::size_t n = m_Live.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_Live[i].DefaultHooks & Hook) continue;
        Behaviour* b = LiveBehaviour(m_Live[i].Handle);
        if (!b || !b->m_Live || !b->m_Started) continue;
        s_DefaultHookRan = false;
        fn(*b);
        // The base hook does nothing else, so the entry is still this behaviour's. The flag
        // is cleared here too, so a walk nested in an override cannot leave it set.
        if (s_DefaultHookRan) {
            s_DefaultHookRan = false;
            m_Live[i].DefaultHooks |= Hook;
        }
    }
}

void Runtime::PhysicsStep() {
    const float step = m_Time.FixedDeltaTime();
    m_Time.m_PhysicsTime += step;
    m_Time.m_InPhysicsStep = true;
    ForEachLive<PhysicsStepHook>([](Behaviour& b) { b.OnPhysicsStep(); });
    // By index: a hook may add a system (the first tween of the run), which moves the list.
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].System->OnPhysicsStep(*this, step);
    m_Time.m_InPhysicsStep = false;
    ++m_Time.m_PhysicsSteps;
    m_Routines.ResumePhysicsStep();
}

void Runtime::Tick(float deltaTime) {
    const double dt = deltaTime > 0.0f ? deltaTime : 0.0;
    ++m_Time.m_FrameCount;
    m_Time.m_UnscaledDelta = dt;
    m_Time.m_UnscaledTime += dt;
    m_Time.m_Delta = std::min(dt, static_cast<double>(m_Time.m_MaxDelta)) * m_Time.m_TimeScale;
    m_Time.m_Time += m_Time.m_Delta;

    MainThreadQueue::Main().RunPending();
    RunPendingStarts();
    m_PhysicsAccumulator += m_Time.m_Delta;
    const double step = m_Time.FixedDeltaTime();
    while (m_PhysicsAccumulator + 1e-9 >= step) {
        m_PhysicsAccumulator -= step;
        PhysicsStep();
    }
    RunPendingStarts();

    const float frameDelta = m_Time.DeltaTime();
    ForEachLive<FrameHook>([](Behaviour& b) { b.OnFrame(); });
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].System->OnFrame(*this, frameDelta);
    m_Invokes.RunDue();
    m_Routines.ResumeFrame();
    ForEachLive<LateFrameHook>([](Behaviour& b) { b.OnLateFrame(); });
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].System->OnLateFrame(*this);
    m_Routines.ResumeEndOfFrame();
    FlushDestroys();

    // Drop the holes left by unregistered behaviours, in place: a frame allocates nothing.
    std::size_t kept = 0;
    for (const LiveEntry& e : m_Live) {
        if (Behaviour* b = LiveBehaviour(e.Handle); b && b->m_Live) {
            b->m_LiveIndex = kept;
            m_Live[kept++] = e;
        }
    }
    m_Live.resize(kept);
}

void Runtime::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Tick(deltaTime);
}

std::size_t Runtime::LiveBehaviourCount() const {
    return static_cast<std::size_t>(std::count_if(m_Live.begin(), m_Live.end(), [](const LiveEntry& e) {
        Behaviour* b = LiveBehaviour(e.Handle);
        return b && b->m_Live;
    }));
}

}  // namespace Engine
