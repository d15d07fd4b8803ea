#pragma once

namespace Engine {

/// What every UI event carries. A handler may mark it used so later handlers can tell.
struct BaseEventData {
    bool Used = false;
    void Use() { Used = true; }
};

}  // namespace Engine
