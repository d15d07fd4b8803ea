/*
 * Starts one child process per argument list, each with its standard output on a pipe of its own,
 * and gathers output and exit state. It works in three passes: spawn all, read all pipes until
 * they end, then reap. Reaping comes last because a child blocked on a full pipe would never exit.
 * The index of a list ties together its child, its pipe and its result.
 */
#include "tools/WorkerProcesses.h"

#include <cerrno>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Tools {

std::vector<WorkerProcesses::Result> WorkerProcesses::Run(const std::string& program,
                                                          const std::vector<std::vector<std::string>>& argLists) {
    // Pid stays -1 for a child that never started; Fd is -1 then and also once its pipe is
    // drained.
    struct Child {
        pid_t Pid = -1;
        int Fd = -1;
    };
    std::vector<Result> results(argLists.size());
    std::vector<Child> children(argLists.size());
    for (std::size_t i = 0; i < argLists.size(); ++i) {
        int fds[2];
        // A skipped entry keeps the default Result, with exit code -1.
        if (::pipe(fds) != 0) continue;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy onto standard output comes first; after it the child needs neither original
        // descriptor.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> args{program};
        args.insert(args.end(), argLists[i].begin(), argLists[i].end());
        std::vector<char*> argv;
        // argv points into the strings of `args`, which must stay unchanged until the spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        // The parent's write end is closed next; while it stayed open, the pipe would never report
        // its end.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            continue;
        }
        children[i] = {pid, fds[0]};
    }
    // Drain every pipe as it fills, so no worker blocks on a full pipe.
    for (;;) {
        std::vector<pollfd> polls;
        // Finished children drop out of `polls`, so owners[k] maps entry k back to its child.
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].Fd >= 0) {
                polls.push_back({children[i].Fd, POLLIN, 0});
                owners.push_back(i);
            }
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < polls.size(); ++k) {
            // A hang-up can come with data still in the pipe, so it leads to a read too; only a
            // read of 0 marks the end.
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(polls[k].fd, buf, sizeof buf);
            if (n > 0) {
                results[owners[k]].Output.append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(polls[k].fd);
                children[owners[k]].Fd = -1;
            }
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].Pid < 0) continue;
        int status = 0;
        while (::waitpid(children[i].Pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child that exits with 3 gives ExitCode 3 and Signal 0; one killed by signal 9 gives -1
        // and 9.
        results[i].ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        results[i].Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return results;
}

}  // namespace Tools
