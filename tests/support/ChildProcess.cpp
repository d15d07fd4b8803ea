/*
 * Runs named test roles in a child process by starting the same executable again. ChildRole
 * objects register functions by name, StartChild passes the name as a flag, and RunChildRole in
 * the child finds and calls the function.
 */
#include "tests/support/ChildProcess.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr std::string_view RoleFlag = "--tumblepot-child-role=";

std::map<std::string, ChildRole::Main>& Roles() {
    // Created on first use, so roles can register during static initialisation in whatever order.
    static std::map<std::string, ChildRole::Main> roles;
    return roles;
}

}  // namespace

ChildRole::ChildRole(const char* name, Main main) { Roles()[name] = main; }

pid_t StartChild(const std::string& role, const std::vector<std::string>& args) {
    if (!Roles().contains(role)) throw std::runtime_error("StartChild: no child role " + role);
    // Everything the child needs is made before the fork: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<std::string> argv{"/proc/self/exe", std::string(RoleFlag) + role};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers borrow from argv, which must not change after this.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    char exe[4096];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) throw std::runtime_error("StartChild: cannot read /proc/self/exe");
    exe[n] = '\0';
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("StartChild: fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::execv(exe, raw.data());
        ::_exit(127);
    }
    return pid;
}

int RunChildRole(int argc, char** argv) {
    // -1 means this is no child; 126 below means an unknown role.
    if (argc < 2 || std::string_view(argv[1]).substr(0, RoleFlag.size()) != RoleFlag) return -1;
    const std::string role(std::string_view(argv[1]).substr(RoleFlag.size()));
    const auto it = Roles().find(role);
    if (it == Roles().end()) return 126;
    return it->second(std::vector<std::string>(argv + 2, argv + argc));
}

}  // namespace TestSupport
