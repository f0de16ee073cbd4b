#pragma once

#include <string>

namespace vts::assistant {

// Where the model server listens, from its http:// or https:// address.
struct ModelTarget {
  bool tls = false;
  std::string host;
  std::string port;
  std::string path;
};

struct ModelAnswer {
  int status = 0;
  std::string body;
};

// POSTs the JSON `body` to `target` with the bearer `key` and returns the
// answer (a body of at most 4 MiB). The whole call, from the name's
// resolution to the answer's last byte, ends after `seconds`; any failure
// throws.
ModelAnswer postToModel(const ModelTarget& target, const std::string& key, const std::string& body, int seconds);

}  // namespace vts::assistant
