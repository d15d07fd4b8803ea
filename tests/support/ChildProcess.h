#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

/// Work a test runs in a process of its own: this test executable started again (fork, then
/// exec), so the child begins with one thread and no lock another thread of the test held at
/// the fork; a bare fork of a threaded test process may deadlock in the child.
///
///   const ChildRole saver("saver", [](const std::vector<std::string>& args) { ...; return 0; });
///   pid_t pid = StartChild("saver", {dir, std::to_string(fd)});
///
/// The child inherits the caller's open descriptors that are not close-on-exec (a pipe's ends),
/// so it can be handed their numbers in `args`.
class ChildRole {
public:
    using Main = int (*)(const std::vector<std::string>& args);
    /// Registers `main` as the role `name`; roles are static objects of a test file.
    ChildRole(const char* name, Main main);
};

/// Starts the role with `args`; the child's exit code is its main's. Throws std::runtime_error
/// when the process cannot start.
pid_t StartChild(const std::string& role, const std::vector<std::string>& args);

/// The test main calls this first: in a child it runs the role and returns its exit code,
/// otherwise -1.
int RunChildRole(int argc, char** argv);

}  // namespace TestSupport
