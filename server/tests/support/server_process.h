#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace vts::test {

// Runs the real vantorel-server binary as a child process and stops it when
// destroyed. VANTOREL_LISTEN defaults to a free port on 127.0.0.1. With
// `errorLog` set, the server's standard error goes to that file; with
// `binary` set, that program runs instead (benchmarks of another build).
class ServerProcess {
 public:
  explicit ServerProcess(std::map<std::string, std::string> environment = {}, const std::string& errorLog = {},
                         const std::string& binary = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Sends SIGTERM and waits up to `patience` for the server to end: true when
  // it did; else it is killed.
  bool terminate(std::chrono::milliseconds patience);

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace vts::test
