#pragma once

namespace Orlo::Extension {

struct SocketExtension {
    /// Whether the connected socket `fd` is still open. It is polled for up to 1 ms: readable
    /// with no byte waiting, a hang-up or an error means the peer has closed it (false);
    /// nothing to read, or bytes waiting, means it is open (true). A descriptor below 0 is not
    /// connected.
    static bool IsConnected(int fd);
};

}  // namespace Orlo::Extension
