#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// Delivery of UI events to the components that implement a handler interface.
/// Disabled behaviours, inactive objects and components waiting for destruction get
/// nothing; a handler that throws is logged and the others still run.
class ExecuteEvents {
public:
    template <typename H>
    static bool CanHandle(const SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        for (const auto& c : o.Components())
            if (dynamic_cast<H*>(c.get()) && Live(*c)) return true;
        return false;
    }

    /// Calls `fn(handler)` on each handler of `target`; true when there was one. A handler
    /// may destroy anything, its own object included: each is looked up again before its call.
    template <typename H, typename F>
    static bool Execute(SceneObject* target, F&& fn) {
        if (!target || target->IsPendingDestroy() || !target->ActiveInHierarchy()) return false;
        std::vector<ObjectHandle> handlers;
        for (const auto& c : target->Components())
            if (dynamic_cast<H*>(c.get()) && Live(*c)) handlers.push_back(c->Handle());
        for (ObjectHandle handle : handlers) {
            auto* c = dynamic_cast<Component*>(Object::Resolve(handle));
            if (!c || !Live(*c) || !c->Owner().ActiveInHierarchy()) continue;
            const std::string name = c->Name();  // the handler may free its object before it throws
            try {
                fn(*dynamic_cast<H*>(c));
            } catch (const std::exception& e) {
                Log::Error("UI event handler on '" + name + "' failed: " + e.what());
            }
        }
        return !handlers.empty();
    }
    template <typename H, typename F>
    static bool Execute(const Ref<SceneObject>& target, F&& fn) {
        return Execute<H>(target.Get(), std::forward<F>(fn));
    }

    /// The first object from `start` upwards that has a handler, or null.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent())
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    /// Executes on the first object from `start` upwards that has a handler and returns it;
    /// the Ref reads null when a handler destroyed it, and has a null handle when there was none.
    template <typename H, typename F>
    static Ref<SceneObject> ExecuteHierarchy(SceneObject* start, F&& fn) {
        Ref<SceneObject> target = GetEventHandler<H>(start);
        if (target.Get()) Execute<H>(target.Get(), fn);
        return target;
    }

private:
    static bool Live(const Component& c) {
        if (c.IsPendingDestroy()) return false;
        auto* b = dynamic_cast<const Behaviour*>(&c);
        return !b || b->IsActiveAndEnabled();
    }
};

}  // namespace Engine
