/*
 * Starts the server as a child process, learns its port from the first line it prints, and later
 * stops it. The constructor returns only once that line has arrived, so a constructed object has a
 * port to connect to.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace vts::test {

ServerProcess::ServerProcess(std::map<std::string, std::string> environment, const std::string& errorLog,
                             const std::string& binary) {
  const std::string program = binary.empty() ? VANTOREL_SERVER_BINARY : binary;
  // A caller's own value wins. Port 0 lets the system choose, which is why the port is read back
  // from the output.
  environment.try_emplace("VANTOREL_LISTEN", "127.0.0.1:0");
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(output[1], STDOUT_FILENO);
    if (!errorLog.empty()) {
      const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (log >= 0) dup2(log, STDERR_FILENO);
    }
    close(output[0]);
    close(output[1]);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this end closed, a child that dies before printing gives end of file instead of a hang.
  close(output[1]);
  FILE* stream = fdopen(output[0], "r");
  char line[256] = {};
  const bool gotLine = std::fgets(line, sizeof line, stream) != nullptr;
  std::fclose(stream);
  std::string text = gotLine ? line : "";
  auto colon = text.rfind(':');
  if (text.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("server did not start: " + text);
  }
  port_ = static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
}

bool ServerProcess::terminate(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return true;
  kill(pid_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + patience;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < end) {
    // WNOHANG returns 0 while the child still runs, so it is polled every 10 ms.
    ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The reaped pid may be reused, so the destructor must not signal it.
  pid_ = -1;
  return ended;
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace vts::test
