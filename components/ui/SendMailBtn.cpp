#include "components/ui/SendMailBtn.h"

#include "engine/core/Log.h"
#include "framework/platform/DesktopHandler.h"

std::string SendMailBtn::Escape(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            // A space is written "%20": mail programs show a "+" from a mailto body as it stands.
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::string SendMailBtn::BuildAddress() const {
    return "mailto:" + Email + "?subject=" + Escape(Subject) + "&body=" + Escape(Body);
}

bool SendMailBtn::SendEmail() {
    // The recipient goes in as written, so it must not carry the characters that would start
    // fields of its own (a "?cc=" or "&bcc=" smuggled in through the address).
    if (Email.find_first_of("?&#%") != std::string::npos) {
        Engine::Log::Errorf("SendMailBtn: the address '{}' holds a character of the mail link's own ('?', '&', '#', '%')",
                            Email);
        return false;
    }
    return Vesk::DesktopHandler::Open(BuildAddress(), {"mailto"});
}

void SendMailBtn::OnPointerClick(Engine::PointerEventData&) { SendEmail(); }
