#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>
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

    /// Calls `fn(handler)` on each handler of `target`; true when there was one.
    template <typename H, typename F>
    static bool Execute(SceneObject* target, F&& fn) {
        if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
        std::vector<std::pair<ObjectHandle, H*>> handlers;
        for (const auto& c : target->Components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && Live(*c)) handlers.emplace_back(c->Handle(), h);
        for (auto& [handle, h] : handlers) {
            // An earlier handler may have destroyed or disabled this one.
            auto* c = dynamic_cast<Component*>(Object::Resolve(handle));
            if (!c || !Live(*c)) continue;
            try {
                fn(*h);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI event handler on '") + c->Name() + "' failed: " + e.what());
            }
        }
        return !handlers.empty();
    }

    /// The first object from `start` upwards that has a handler, or null.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent())
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    /// Executes on the first object from `start` upwards that has a handler; returns it.
    template <typename H, typename F>
    static SceneObject* ExecuteHierarchy(SceneObject* start, F&& fn) {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, fn);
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
