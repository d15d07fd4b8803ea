/*
 * Declares event handlers on a type's builder and ties each to a descriptor that event code can
 * call. Each Add form wraps a function in a MethodInfo, then Put attaches that descriptor as a
 * HandlerMark beside the caller's marks and adds the method to the builder. EventRegister later
 * finds the descriptor through the mark, while a call through the builder's method entry reaches
 * the same descriptor.
 */
#pragma once

#include "engine/core/TypeBuilder.h"
#include "framework/event/HandlerInvoker.h"

namespace Vesk::Event {

/// Carries a handler's descriptor on the method entry of the engine's type registry.
struct HandlerMark : Engine::Mark {
    std::shared_ptr<const MethodInfo> Method;
    explicit HandlerMark(std::shared_ptr<const MethodInfo> method) : Method(std::move(method)) {}
};

/// Declares event handlers of T in its Describe:
///     EventMethods(b).Add("OnHit", &Foo::OnHit, {"@Sender", "damage"}, {ListenEventType::Make(Ev::Hit)});
/// Parameter names matter only for a first parameter named "@Sender".
template <typename T>
class EventMethods {
public:
    explicit EventMethods(Engine::TypeBuilder<T>& builder) : m_Builder(builder) {}

    template <typename R, typename C, typename... A>
        requires std::is_base_of_v<C, T>
    EventMethods& Add(std::string name, R (C::*method)(A...), std::vector<std::string> names = {},
                      Engine::MarkList marks = {}) {
        return Put(Detail::MakeMember<T, C, R, A...>(name, method, names), std::move(marks));
    }
    template <typename R, typename C, typename... A>
        requires std::is_base_of_v<C, T>
    EventMethods& Add(std::string name, R (C::*method)(A...) const, std::vector<std::string> names = {},
                      Engine::MarkList marks = {}) {
        // Const T and const C make the object pointer const, as a const member function pointer
        // allows.
        return Put(Detail::MakeMember<const T, const C, R, A...>(name, method, names), std::move(marks));
    }
    template <typename R, typename... A>
    EventMethods& AddStatic(std::string name, R (*fn)(A...), std::vector<std::string> names = {},
                            Engine::MarkList marks = {}) {
        // Copied before name is moved away; the lambda needs its own copy for error messages.
        std::string label = name;
        auto info = std::make_shared<MethodInfo>(
            std::move(name), true, Detail::Parameters<A...>(names),
            [fn, label](const HandlerTarget&, const HandlerCall& call) { return Detail::CallAdapted<R, A...>(fn, call, label); });
        return Put(std::move(info), std::move(marks));
    }

private:
    EventMethods& Put(std::shared_ptr<const MethodInfo> info, Engine::MarkList marks) {
        marks.push_back(std::make_shared<HandlerMark>(info));
        m_Builder.Method(
            info->Name(),
            [info](T& self, const std::vector<std::any>& args) {
                // With no Object base given, the address is taken as a T, which is exact because
                // self is a T. The arguments serve as both array and values, unconverted: an int
                // passed for a float parameter throws InvalidCastError.
                return info->Invoke(HandlerTarget{&self, nullptr}, HandlerCall{nullptr, &args, args});
            },
            std::move(marks));
        return *this;
    }

    Engine::TypeBuilder<T>& m_Builder;
};

}  // namespace Vesk::Event
