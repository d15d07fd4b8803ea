#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk {

class IDebugCommander;

/// One parameter of a debug command: its code name, the name shown (its alias, or the code
/// name), the panel's name of its type, and how a typed text becomes its value.
struct DebugParameter {
    std::string Name;
    std::string Alias;
    std::string_view TypeName;
    /// Throws Engine::FormatError or Engine::OverflowError for a text that does not read.
    std::function<std::any(std::string_view text)> Convert;

    const std::string& ShownName() const { return Alias.empty() ? Name : Alias; }
};

/// One operation a commander offers: its name, the name shown, its parameters, and the call.
struct DebugCommand {
    std::string Name;
    std::string Alias;
    std::vector<DebugParameter> Parameters;
    /// Calls the operation on `commander` with one converted value per parameter.
    std::function<void(IDebugCommander& commander, const std::vector<std::any>& values)> Call;

    const std::string& ShownName() const { return Alias.empty() ? Name : Alias; }
};

}  // namespace Vesk
