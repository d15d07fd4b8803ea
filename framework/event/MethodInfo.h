#pragma once

#include "framework/event/EventArgs.h"

#include <any>
#include <functional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class Object;
}

namespace Vesk::Event {

/// The object a handler is called on: its address as registered, and its Engine::Object
/// base when it has one (handlers of such classes cast down from it, which is exact under
/// any inheritance).
struct HandlerTarget {
    void* Ptr = nullptr;
    Engine::Object* Object = nullptr;
};

struct ParameterInfo {
    std::type_index Type = typeid(void);
    std::string Name;
};

/// What a handler gets: the sender, the event's argument array (null when none) and the
/// arguments adapted to its parameter list.
struct HandlerCall {
    const std::any* Sender = nullptr;
    const std::vector<std::any>* Args = nullptr;
    std::span<const std::any> Values;
};

/// A handler descriptor: name, static flag, parameters, and a way to call it.
class MethodInfo {
public:
    /// How the dispatcher adapts the arguments to the parameter list.
    enum class Shape { NoParameters, ArgumentArray, EventArgsObject, Parameters };
    using Invoker = std::function<std::any(const HandlerTarget& target, const HandlerCall& call)>;

    MethodInfo(std::string name, bool isStatic, std::vector<ParameterInfo> parameters, Invoker invoke);
    virtual ~MethodInfo() = default;

    const std::string& Name() const { return m_Name; }
    bool IsStatic() const { return m_IsStatic; }
    const std::vector<ParameterInfo>& Parameters() const { return m_Parameters; }
    Shape GetShape() const { return m_Shape; }
    /// The handler's result, empty for one that returns nothing.
    std::any Invoke(const HandlerTarget& target, const HandlerCall& call) const { return m_Invoke(target, call); }
    /// Same handler: the same descriptor, or the same bound method for callables.
    virtual bool SameAs(const MethodInfo& other) const { return this == &other; }

private:
    std::string m_Name;
    bool m_IsStatic;
    std::vector<ParameterInfo> m_Parameters;
    Shape m_Shape;
    Invoker m_Invoke;
};

}  // namespace Vesk::Event
