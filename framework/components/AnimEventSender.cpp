/*
 * Turns an event name into calls on the listener's components. SendEvent takes handles to all of
 * them first, then looks up the name for each one still alive through the type registry and
 * invokes the match. A std::exception from one method is logged and the remaining components still
 * get the event.
 */
#include "framework/components/AnimEventSender.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <exception>
#include <string>
#include <typeindex>
#include <vector>

namespace Vesk {

namespace {

// Searches the component's runtime type before its bases, so the most derived registration of a
// name wins; entries without an Invoke are passed over.
const Engine::MemberInfo* FindMethod(const Engine::Component& component, std::string_view name) {
    for (const Engine::TypeInfo* t = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(component))); t;
         t = t->Base)
        for (const Engine::MemberInfo& m : t->Methods)
            if (m.Name == name && m.Invoke) return &m;
    return nullptr;
}

}  // namespace

int AnimEventSender::SendEvent(std::string_view name) {
    Engine::Log::Infof("SendEvent--->{}", name);
    Engine::SceneObject* listener = m_EventListener.Get();
    if (!listener) return 0;
    // Handles, not pointers: a method may destroy components, the listener or this sender.
    std::vector<Engine::Ref<Engine::Component>> components;
    for (const auto& c : listener->Components()) components.emplace_back(c.get());
    int ran = 0;
    for (const Engine::Ref<Engine::Component>& ref : components) {
        Engine::Component* c = ref.Get();
        if (!c) continue;
        if (const Engine::MemberInfo* method = FindMethod(*c, name)) {
            // Counted before the call, so a method that throws is still in the result.
            ++ran;
            try {
                method->Invoke(c, {});
            } catch (const std::exception& e) {
                Engine::Log::Errorf("SendEvent {}: {}", name, e.what());
            }
        }
    }
    return ran;
}

void AnimEventSender::Describe(Engine::TypeBuilder<AnimEventSender>& b) {
    b.Base<Engine::Behaviour>().Field("eventListener", &AnimEventSender::m_EventListener);
}

}  // namespace Vesk
