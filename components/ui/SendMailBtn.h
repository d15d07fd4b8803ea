#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerClickHandler.h"

#include <string>
#include <string_view>

/// A button that opens the device's mail program on a message to a fixed address.
class SendMailBtn : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::string Email, Subject, Body;

    /// Opens "mailto:EMAIL?subject=…&body=…" (subject and body escaped) through the
    /// desktop handler, for the mailto scheme only; false when it was refused (an address
    /// holding '?', '&', '#' or '%' is refused and logged: it would add fields of its own).
    bool SendEmail();
    /// The address SendEmail opens.
    std::string BuildAddress() const;
    /// UTF-8 bytes as percent codes except unreserved characters; a space as "%20", never "+".
    static std::string Escape(std::string_view text);

    void OnPointerClick(Engine::PointerEventData& e) override;
};
