#pragma once

#include "engine/core/Error.h"
#include "framework/debug/DebugCommand.h"
#include "framework/debug/DebugValue.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vesk {

/// A parameter's code name and, when the panel should show another one, its alias.
struct DebugParameterName {
    DebugParameterName(const char* name, std::string alias = {}) : Name(name), Alias(std::move(alias)) {}
    std::string Name;
    std::string Alias;
};

/// The public operations of a commander class, by name: what the panel looks the commander's
/// command names up in. Parameter types are those DebugValue reads (Int32, Int64, Single,
/// Double, Boolean, String), taken from the member function itself.
class DebugCommandTable {
public:
    /// Adds `method` of class T under `name`, with one name per parameter and an optional
    /// alias; ArgumentError for a name already in the table or a wrong count of names.
    template <typename T, typename... P>
    DebugCommandTable& Add(std::string name, void (T::*method)(P...),
                           std::array<DebugParameterName, sizeof...(P)> parameters, std::string alias = {}) {
        if (Find(name)) throw Engine::ArgumentError("DebugCommandTable: a second command named '" + name + "'");
        DebugCommand command;
        command.Name = std::move(name);
        command.Alias = std::move(alias);
        AddParameters<P...>(command, parameters, std::index_sequence_for<P...>{});
        command.Call = [method, shown = command.Name](IDebugCommander& commander, const std::vector<std::any>& values) {
            T* target = dynamic_cast<T*>(&commander);
            if (!target) throw Engine::InvalidCastError("the commander does not offer '" + shown + "'");
            if (values.size() != sizeof...(P))
                throw Engine::ArgumentError("'" + shown + "' takes " + std::to_string(sizeof...(P)) + " values");
            CallWith<T, P...>(*target, method, values, std::index_sequence_for<P...>{});
        };
        m_Commands.push_back(std::move(command));
        return *this;
    }
    /// A command without parameters.
    template <typename T>
    DebugCommandTable& Add(std::string name, void (T::*method)(), std::string alias = {}) {
        return Add<T>(std::move(name), method, std::array<DebugParameterName, 0>{}, std::move(alias));
    }

    /// The command of that code name, or null.
    const DebugCommand* Find(std::string_view name) const {
        for (const DebugCommand& c : m_Commands)
            if (c.Name == name) return &c;
        return nullptr;
    }
    const std::vector<DebugCommand>& All() const { return m_Commands; }

private:
    template <typename... P, std::size_t... I>
    static void AddParameters(DebugCommand& command, std::array<DebugParameterName, sizeof...(P)>& names,
                              std::index_sequence<I...>) {
        (command.Parameters.push_back(
             {std::move(names[I].Name), std::move(names[I].Alias), DebugValue<DebugParameterType<P>>::TypeName,
              [](std::string_view text) { return std::any(DebugValue<DebugParameterType<P>>::FromText(text)); }}),
         ...);
    }

    template <typename T, typename... P, std::size_t... I>
    static void CallWith(T& target, void (T::*method)(P...), const std::vector<std::any>& values,
                         std::index_sequence<I...>) {
        (target.*method)(std::any_cast<const DebugParameterType<P>&>(values[I])...);
    }

    std::vector<DebugCommand> m_Commands;
};

}  // namespace Vesk
