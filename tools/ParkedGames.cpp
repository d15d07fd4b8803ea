#include "tools/ParkedGames.h"

#include "tools/PlayWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tools {

namespace {

// Requests to the top parked game, and its replies.
enum : std::uint8_t { OpPlay = 1, OpPush, OpPop };
enum : std::uint8_t { ReplyOutcome = 1, ReplyParked, ReplyEnded, ReplyFailed };

// A plan or an outcome is a few hundred bytes; more is a broken stream.
constexpr std::uint64_t MaxBody = 1u << 20;

/// Writes all of `data` to a socket (`socket`) or a pipe; a closed peer is an error, not a signal.
bool SendAll(int fd, const void* data, std::size_t size, bool socket = true) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = socket ? ::send(fd, p, size, MSG_NOSIGNAL) : ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

/// Reads exactly `size` bytes, never more: what follows belongs to the next reader.
bool ReadExactly(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SendMessage(int fd, std::uint8_t kind, const std::vector<std::uint8_t>& body = {}) {
    const std::uint64_t size = body.size();
    return SendAll(fd, &kind, 1) && SendAll(fd, &size, sizeof size) && SendAll(fd, body.data(), body.size());
}

bool ReadMessage(int fd, std::uint8_t& kind, std::vector<std::uint8_t>& body) {
    std::uint64_t size = 0;
    if (!ReadExactly(fd, &kind, 1) || !ReadExactly(fd, &size, sizeof size) || size > MaxBody) return false;
    body.resize(size);
    return ReadExactly(fd, body.data(), body.size());
}

std::vector<std::uint8_t> ReadToEnd(int fd) {
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || out.size() > MaxBody) return out;
        out.insert(out.end(), buffer, buffer + n);
    }
}

/// True when `pid` exited normally with 0.
bool Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Before a fork: nothing buffered may be written twice.
pid_t Fork() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    return ::fork();
}

/// A forked process ends here, without the exit handlers and destructors that belong to
/// the process it was forked from (saves, the log, the leak check).
[[noreturn]] void Leave() {
    std::fflush(nullptr);
    ::_exit(0);
}

/// A parked game's process from here on: serves requests until the socket closes or a Pop.
[[noreturn]] void Serve(int socket, const ParkedGames::Hooks& hooks) {
    for (;;) {
        std::uint8_t op = 0;
        std::vector<std::uint8_t> body;
        if (!ReadMessage(socket, op, body) || op == OpPop) Leave();
        const std::optional<Plan> plan = PlayWire::DecodePlan(body);
        if (!plan) {
            SendMessage(socket, ReplyFailed);
            continue;
        }
        if (op == OpPlay) {
            int out[2];
            if (::pipe(out) != 0) {
                SendMessage(socket, ReplyFailed);
                continue;
            }
            const pid_t pid = Fork();
            if (pid == 0) {
                ::close(out[0]);
                ::close(socket);
                const std::vector<std::uint8_t> bytes = PlayWire::Encode(hooks.Finish(*plan));
                SendAll(out[1], bytes.data(), bytes.size(), false);
                Leave();
            }
            ::close(out[1]);
            const std::vector<std::uint8_t> bytes = pid > 0 ? ReadToEnd(out[0]) : std::vector<std::uint8_t>{};
            ::close(out[0]);
            const bool ran = pid > 0 && Reap(pid) && PlayWire::DecodeOutcome(bytes);
            SendMessage(socket, ran ? ReplyOutcome : ReplyFailed, bytes);
        } else if (op == OpPush) {
            const pid_t pid = Fork();
            if (pid == 0) {
                if (hooks.Extend(*plan)) {
                    SendMessage(socket, ReplyParked);
                    Serve(socket, hooks);
                }
                SendMessage(socket, ReplyEnded);
                Leave();
            }
            // The child served until popped; one that died instead is reported.
            if (pid < 0 || !Reap(pid)) SendMessage(socket, ReplyFailed);
        } else {
            SendMessage(socket, ReplyFailed);
        }
    }
}

bool SamePlan(const Plan& a, const Plan& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Launch& x, const Launch& y) {
        return x.AngleDeg == y.AngleDeg && x.DelayFrames == y.DelayFrames;
    });
}

bool Begins(const Plan& plan, const Plan& prefix) {
    return prefix.size() <= plan.size() && SamePlan(prefix, Plan(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(prefix.size())));
}

}  // namespace

bool ParkedGames::Request(std::uint8_t op, const Plan& plan, std::uint8_t& reply, std::vector<std::uint8_t>& body) {
    return SendMessage(m_Socket, op, PlayWire::Encode(plan)) && ReadMessage(m_Socket, reply, body);
}

bool ParkedGames::StartLevel(uint32_t level) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
    const pid_t pid = Fork();
    if (pid == 0) {
        ::close(pair[0]);
        if (m_Hooks.Start(level)) {
            SendMessage(pair[1], ReplyParked);
            Serve(pair[1], m_Hooks);
        }
        SendMessage(pair[1], ReplyEnded);
        Leave();
    }
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        return false;
    }
    m_Socket = pair[0];
    m_Root = pid;
    std::uint8_t reply = 0;
    std::vector<std::uint8_t> body;
    if (!ReadMessage(m_Socket, reply, body) || reply != ReplyParked) {
        m_Unparkable = reply == ReplyEnded;
        Reset();
        return false;
    }
    m_Stack = {Plan{}};
    ++m_Parks;
    return true;
}

std::optional<PlayOutcome> ParkedGames::Play(uint32_t level, const Plan& plan) {
    if (plan.empty()) return std::nullopt;
    if (level != m_Level) {
        Reset();
        m_Level = level;
        m_Unparkable = false;
        m_EndsBefore.clear();
    }
    if (m_Unparkable) return std::nullopt;
    if (m_Socket < 0 && !StartLevel(level)) return std::nullopt;
    while (m_Stack.size() > 1 && !Begins(plan, m_Stack.back())) {
        if (!SendMessage(m_Socket, OpPop)) {
            Reset();
            return std::nullopt;
        }
        m_Stack.pop_back();
    }
    std::uint8_t reply = 0;
    std::vector<std::uint8_t> body;
    while (m_Stack.back().size() + 1 < plan.size()) {
        const Plan next(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(m_Stack.back().size() + 1));
        if (std::any_of(m_EndsBefore.begin(), m_EndsBefore.end(), [&](const Plan& p) { return SamePlan(p, next); })) break;
        if (!Request(OpPush, next, reply, body) || (reply != ReplyParked && reply != ReplyEnded)) {
            Reset();
            return std::nullopt;
        }
        if (reply == ReplyEnded) {
            m_EndsBefore.push_back(next);
            break;
        }
        m_Stack.push_back(next);
        ++m_Parks;
    }
    std::optional<PlayOutcome> outcome;
    if (Request(OpPlay, plan, reply, body) && reply == ReplyOutcome) outcome = PlayWire::DecodeOutcome(body);
    if (!outcome) Reset();
    return outcome;
}

void ParkedGames::Reset() {
    // Closing the socket ends the top game; each below it then reads the end in turn.
    if (m_Socket >= 0) ::close(m_Socket);
    if (m_Root > 0) Reap(m_Root);
    m_Socket = -1;
    m_Root = -1;
    m_Stack.clear();
}

}  // namespace Tools
