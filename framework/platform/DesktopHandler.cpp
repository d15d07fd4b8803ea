/*
 * Hands an address to xdg-open once its form and scheme pass. Open runs Check first and logs a
 * refusal, then calls the current runner with the argument vector. That runner is one process-wide
 * slot, guarded by a mutex and swapped by SetRunner; it begins as SpawnDetached, which starts the
 * program and leaves a detached thread to reap it.
 */
#include "framework/platform/DesktopHandler.h"

#include "engine/core/Log.h"

#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace Vesk {

namespace {

bool SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number instead of setting errno, so strerror gets rc. Success
    // means only that the program started: its exit status is collected and dropped.
    if (rc != 0) {
        error = argv[0] + std::string(" does not start: ") + std::strerror(rc);
        return false;
    }
    // The handler runs on by itself; a thread waits for it so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::mutex& RunnerMutex() {
    static std::mutex m;
    return m;
}

DesktopHandler::Runner& CurrentRunner() {
    static DesktopHandler::Runner runner = SpawnDetached;
    return runner;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SchemeChar(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return first ? letter : letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string DesktopHandler::Check(std::string_view address, std::initializer_list<std::string_view> schemes) {
    if (address.empty()) return "the address is empty";
    if (address.size() > MaxAddressLength) return "the address is over 8 KiB";
    // Read as unsigned, so UTF-8 bytes above 0x7f pass; as signed chars they would be negative and
    // count as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!SchemeChar(address[i], i == 0)) return "the address has no scheme";
        scheme += Lower(address[i]);
    }
    for (std::string_view allowed : schemes)
        if (scheme == allowed) return {};
    return "the scheme '" + scheme + "' is not one this caller opens";
}

bool DesktopHandler::Open(std::string_view address, std::initializer_list<std::string_view> schemes) {
    const std::string shown(address.substr(0, 200));
    if (std::string why = Check(address, schemes); !why.empty()) {
        Engine::Log::Warningf("DesktopHandler: not opening '{}': {}", shown, why);
        return false;
    }
    // The runner is copied under the lock and called outside it: one that itself calls Open or
    // SetRunner would otherwise block on this non-recursive mutex.
    Runner runner;
    {
        std::lock_guard lock(RunnerMutex());
        runner = CurrentRunner();
    }
    std::string error;
    if (!runner({"xdg-open", std::string(address)}, error)) {
        Engine::Log::Warningf("DesktopHandler: cannot open '{}': {}", shown, error);
        return false;
    }
    return true;
}

DesktopHandler::Runner DesktopHandler::SetRunner(Runner runner) {
    std::lock_guard lock(RunnerMutex());
    Runner previous = std::move(CurrentRunner());
    // The move above leaves the slot in an unspecified state, so it is assigned again in either
    // case.
    CurrentRunner() = runner ? std::move(runner) : Runner(SpawnDetached);
    return previous;
}

}  // namespace Vesk
