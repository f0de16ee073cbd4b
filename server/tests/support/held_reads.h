#pragma once

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "support/http_client.h"
#include "support/server_process.h"
#include "util/json.h"

namespace vts::test {

// Documents sent to a server's read-invoice whose answers come later. Sent to
// a server whose reads may take an hour, a stalling file holds its place
// until the test ends it: end() kills the server's reading processes, which
// the server answers as a read that took too long (422). Whatever way the
// test leaves, the reads are ended before the object goes.
class HeldReads {
 public:
  explicit HeldReads(const ServerProcess& server) : server_(server) {}
  ~HeldReads();
  HeldReads(const HeldReads&) = delete;
  HeldReads& operator=(const HeldReads&) = delete;

  // Sends `body` with `token`.
  void send(const std::string& token, const Json& body);
  // How many of those sent are answered so far.
  std::size_t answered();
  // Ends the server's reads until every one sent is answered; the answers in
  // the order sent.
  std::vector<HttpAnswer> end();

 private:
  const ServerProcess& server_;
  std::vector<std::future<HttpAnswer>> answers_;
};

}  // namespace vts::test
