#pragma once

#include <string>

namespace Vesk::Components {

/// An identity: `localID` alone when global, else type, value and localID run together.
struct Identity {
    bool isGlobalID = false;
    std::string type;
    std::string value;
    std::string localID;

    std::string ID() const { return isGlobalID ? localID : type + value + localID; }
};

}  // namespace Vesk::Components
