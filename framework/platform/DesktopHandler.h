#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk {

/// Opens addresses with the desktop's handler for their scheme: `xdg-open ADDRESS`, started
/// with an argument vector (never through a shell, so nothing in the address is run), and not
/// waited for. Each caller names the schemes it means to open, so a component that opens web
/// pages cannot be made to open a local file or run a custom-scheme handler.
class DesktopHandler {
public:
    /// Starts a program from its argument vector; false with `error` when it cannot start.
    using Runner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    /// Opens `address` when its scheme (compared without case) is one of `schemes` (lower
    /// case, e.g. {"http", "https"}). False, logged with the address and the reason, for any
    /// other scheme, an address with spaces or control characters, one over 8 KiB, or a
    /// handler that does not start.
    static bool Open(std::string_view address, std::initializer_list<std::string_view> schemes);
    /// Why `address` would be refused for `schemes`; empty when it would be opened.
    static std::string Check(std::string_view address, std::initializer_list<std::string_view> schemes);

    /// Replaces how the handler is started (tests record the argument vector instead);
    /// returns the previous one. An empty runner puts back the default.
    static Runner SetRunner(Runner runner);

    static constexpr std::size_t MaxAddressLength = 8192;
};

}  // namespace Vesk
