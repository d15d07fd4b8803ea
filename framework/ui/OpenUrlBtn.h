#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerClickHandler.h"

#include <string>

namespace Vesk::UI {

/// Opens a web page when clicked: only http and https addresses, through the desktop handler.
class OpenUrlBtn : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::string url;

    /// False (logged by the handler) for another scheme or an address it refuses.
    bool Open() const;
    void OnPointerClick(Engine::PointerEventData& e) override;
};

}  // namespace Vesk::UI
