#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

namespace vts::test {

// Runs the real vantorel-server binary as a child process for one test and
// stops it when destroyed.
class ServerProcess {
 public:
  explicit ServerProcess(std::map<std::string, std::string> environment = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

// One HTTP/1.1 request to 127.0.0.1:port; returns status and body.
struct HttpAnswer {
  int status = 0;
  std::string body;
};
HttpAnswer httpGet(std::uint16_t port, const std::string& target);

}  // namespace vts::test
