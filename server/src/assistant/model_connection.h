#pragma once

#include <exception>
#include <functional>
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
  // Whether the whole request was sent: from then on the model may have
  // worked on it, whatever comes back.
  bool delivered = false;
};

// Called once with the answer, or with the failure (then `answer` holds
// nothing but `delivered`).
using ModelDone = std::function<void(ModelAnswer answer, std::exception_ptr failure)>;

// POSTs the JSON `body` to `target` with the bearer `key` (an answer's body
// of at most 4 MiB) and returns at once: no thread waits on the model. The
// exchange runs on the model connections' own thread, which calls `done`
// there. The whole call, from the name's resolution to the answer's last
// byte, ends after `seconds`.
void postToModel(const ModelTarget& target, const std::string& key, std::string body, int seconds, ModelDone done);

// Ends the calls in progress without calling their `done` again, at
// shutdown, before what their `done` reaches goes away.
void stopModelCalls();

}  // namespace vts::assistant
