/*
 * Runs a program to its end and collects its exit code, standard output and standard error. The
 * child wires its streams to two pipes, optionally drops to the postgres user, and executes the
 * program; the parent drains both pipes and then reaps the child.
 */
#include "support/processes.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace vts::test {

namespace {

// Runs in the forked child, so failure ends that process with 126 instead of throwing.
void becomePostgres() {
  if (geteuid() != 0) return;
  const passwd* user = getpwnam("postgres");
  if (user == nullptr) _exit(126);
  // The groups must change before the user, since setuid gives up the root rights needed to set
  // them.
  if (setgid(user->pw_gid) != 0 || initgroups("postgres", user->pw_gid) != 0 || setuid(user->pw_uid) != 0) _exit(126);
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                      bool asPostgres) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    if (asPostgres) becomePostgres();
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv does not search the PATH, so argv[0] must be a path; 127 reports that it could not be
    // started.
    execv(args[0], args.data());
    _exit(127);
  }
  // While the parent holds a write end open, its reads would never see the end of output.
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  // Both pipes are watched together; reading one to its end first could leave the child blocked on
  // the other when full.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal has no exit code and reports -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ProgramRun runServerCommand(const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& environment) {
  std::vector<std::string> argv{VANTOREL_SERVER_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, environment);
}

}  // namespace vts::test
