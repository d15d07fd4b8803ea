#pragma once

#include <string>
#include <vector>

namespace Vesk {

class DebugCommandTable;

/// What the debug panel calls commands on: a component on the panel's object or one of its
/// parents. Its commands are the names `GetCommands` lists, looked up in the table of its
/// class's operations.
class IDebugCommander {
public:
    virtual ~IDebugCommander() = default;
    /// The commands to list, in order, by code name.
    virtual std::vector<std::string> GetCommands() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    /// The operations of the commander's class (usually one static table per class).
    virtual const DebugCommandTable& Operations() const = 0;
};

}  // namespace Vesk
