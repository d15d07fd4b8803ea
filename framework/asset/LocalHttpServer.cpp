/*
 * Serves registered routes over plain sockets from one background thread. The constructor binds a
 * loopback port and starts Run, which accepts a connection, hands it to Answer and waits for the
 * next only once that returns. Serve may be called while the thread runs, since m_Mutex guards the
 * route map. The destructor wakes the thread through a pipe, joins it and only then closes the
 * descriptors it used.
 */
#include "framework/asset/LocalHttpServer.h"

#include "engine/core/Error.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace Vesk {
namespace {

// Checked before each read of up to 4096 bytes, so a request without a blank line can reach 16383
// + 4096 = 20479 bytes before reading stops.
constexpr std::size_t MaxRequestBytes = 16384;

void SendAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a write to a
        // closed connection return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the client went away
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back for m_Port.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_Listen < 0 || ::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_Listen, 16) != 0 || ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_Wake, O_CLOEXEC) != 0) {
        // Read before close, which may change errno. The destructor does not run when a
        // constructor throws, so the socket is closed here.
        const std::string why = std::strerror(errno);
        if (m_Listen >= 0) ::close(m_Listen);
        throw Engine::Error("LocalHttpServer: cannot listen on 127.0.0.1: " + why);
    }
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The byte is never read from the pipe, so it stays visible to both the poll in Answer and the
    // one in Run.
    const char stop = 1;
    (void)!::write(m_Wake[1], &stop, 1);
    m_Thread.join();
    for (int fd : m_Stalled) ::close(fd);
    ::close(m_Listen);
    ::close(m_Wake[0]);
    ::close(m_Wake[1]);
}

void LocalHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard lock(m_Mutex);
    m_Routes[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LocalHttpServer::Run() {
    for (;;) {
        pollfd fds[2] = {{m_Listen, POLLIN, 0}, {m_Wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int connection = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) Answer(connection);
        }
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < MaxRequestBytes) {
        pollfd in{connection, POLLIN, 0};
        pollfd wake{m_Wake[0], POLLIN, 0};
        pollfd fds[2] = {in, wake};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[1].revents) break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++m_Requests;
    // "GET /path HTTP/1.1"
    const std::size_t start = request.find(' ');
    // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, so substr(4, 6) gives "/a.png".
    // Without a second space the path is empty; a query string stays part of it.
    const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    Route route;
    {
        std::lock_guard lock(m_Mutex);
        const auto it = m_Routes.find(path);
        if (it == m_Routes.end() || !request.starts_with("GET ")) {
            route.Status = 404;
            const std::string body = "not found: " + path;
            route.Body.assign(body.begin(), body.end());
            route.ContentType = "text/plain";
        } else {
            // Copied so that the lock is not held while sending and a later Serve cannot change
            // the body midway.
            route = it->second;
        }
    }
    if (route.Stall) {
        // Left open so that the client keeps waiting; the destructor closes it.
        m_Stalled.push_back(connection);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(route.Status) + " " + Reason(route.Status) +
                       "\r\nContent-Type: " + route.ContentType + "\r\nConnection: close\r\n";
    if (!route.NoLength) head += "Content-Length: " + std::to_string(route.Body.size()) + "\r\n";
    if (!route.Location.empty()) head += "Location: " + route.Location + "\r\n";
    head += "\r\n";
    SendAll(connection, head.data(), head.size());
    SendAll(connection, route.Body.data(), route.Body.size());
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}

}  // namespace Vesk
