#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Vesk::Event {

/// What a connection reaches back to: the signal or dispatcher that holds the registration.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool IsConnected(std::uint64_t id) const = 0;
};

/// A handle to one registration. Disconnecting it removes exactly that registration (not an
/// equal one); it does nothing once the registration or its source is gone. Copies name the
/// same registration. Used on the thread of its source.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id) : m_Source(std::move(source)), m_Id(id) {}

    void Disconnect() {
        if (auto s = m_Source.lock()) s->Disconnect(m_Id);
        m_Source.reset();
    }
    bool Connected() const {
        auto s = m_Source.lock();
        return s && s->IsConnected(m_Id);
    }

private:
    std::weak_ptr<ConnectionSource> m_Source;
    std::uint64_t m_Id = 0;
};

/// A connection that disconnects when it is destroyed: a listener keeps one per registration
/// as a member, and can never be called after its destructor ran.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_Connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_Connection(std::exchange(o.m_Connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            m_Connection.Disconnect();
            m_Connection = std::exchange(o.m_Connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_Connection.Disconnect(); }

    void Disconnect() { m_Connection.Disconnect(); }
    bool Connected() const { return m_Connection.Connected(); }
    /// Gives up the scope: the registration stays.
    Connection Release() { return std::exchange(m_Connection, {}); }

private:
    Connection m_Connection;
};

}  // namespace Vesk::Event
