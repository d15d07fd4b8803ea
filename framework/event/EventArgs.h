#pragma once

#include <any>
#include <vector>

namespace Vesk::Event {

/// What a handler with one EventArgs parameter receives.
struct EventArgs {
    std::any sender;
    std::vector<std::any> args;
};

}  // namespace Vesk::Event
