#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vesk {

/// A small HTTP/1.1 server on 127.0.0.1 for development and tests: serves fixed bodies at
/// paths, one connection at a time, on a port the system picks. GET only; every response
/// closes its connection.
class LocalHttpServer {
public:
    struct Route {
        int Status = 200;
        std::vector<std::uint8_t> Body;
        std::string ContentType = "application/octet-stream";
        /// Sent as the Location header (a redirect).
        std::string Location;
        /// Leave out Content-Length: the body ends when the connection closes.
        bool NoLength = false;
        /// Read the request and never answer (until the server stops).
        bool Stall = false;
    };

    /// Starts listening; Engine::Error naming the OS error when it cannot.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Serves `route` at `path` ("/picture.png"); other paths get 404.
    void Serve(const std::string& path, Route route);
    int Port() const { return m_Port; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path) const;
    /// Requests read so far.
    std::uint64_t Requests() const { return m_Requests.load(); }

private:
    void Run();
    void Answer(int connection);

    int m_Listen = -1;
    int m_Wake[2] = {-1, -1};
    int m_Port = 0;
    std::mutex m_Mutex;
    std::map<std::string, Route> m_Routes;
    std::vector<int> m_Stalled;
    std::atomic<std::uint64_t> m_Requests{0};
    std::thread m_Thread;
};

}  // namespace Vesk
