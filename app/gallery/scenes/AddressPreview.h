#pragma once

#include "framework/platform/DesktopHandler.h"

#include <functional>
#include <string>
#include <utility>

namespace Gallery {

/// While a page is shown, the desktop handler's runner reports the address it was asked to
/// open instead of starting the desktop's handler: the gallery shows what a button would
/// open, and a screenshot run never starts a browser or mail program.
class AddressPreview {
public:
    explicit AddressPreview(std::function<void(const std::string& address)> show) {
        m_Previous = Vesk::DesktopHandler::SetRunner([show = std::move(show)](const std::vector<std::string>& argv,
                                                                              std::string&) {
            if (!argv.empty()) show(argv.back());
            return true;
        });
    }
    ~AddressPreview() { Vesk::DesktopHandler::SetRunner(std::move(m_Previous)); }
    AddressPreview(const AddressPreview&) = delete;
    AddressPreview& operator=(const AddressPreview&) = delete;

private:
    Vesk::DesktopHandler::Runner m_Previous;
};

}  // namespace Gallery
