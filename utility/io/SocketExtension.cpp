#include "utility/io/SocketExtension.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace Orlo::Extension {

bool SocketExtension::IsConnected(int fd) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 1);
    if (ready < 0) return false;
    if (ready == 0) return true;  // nothing to read: open and idle
    if (p.revents & (POLLERR | POLLNVAL)) return false;
    char byte = 0;
    const auto peeked = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0) return true;  // data waiting: open
    if (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // readable with nothing to read: the peer closed it
}

}  // namespace Orlo::Extension
