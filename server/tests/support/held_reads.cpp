#include "support/held_reads.h"

#include <chrono>
#include <thread>

#include "support/crafted_pdfs.h"
#include "support/test_backend.h"

namespace vts::test {

HeldReads::~HeldReads() {
  try {
    end();
  } catch (const std::exception&) {
    // An answer that never came (the server went first) has nothing to tell here.
  }
}

void HeldReads::send(const std::string& token, const Json& body) {
  const std::uint16_t port = server_.port();
  answers_.push_back(std::async(std::launch::async, [port, token, body] {
    return ApiClient(port, TestBackend::kApiKey, token).post("/functions/v1/read-invoice", body);
  }));
}

std::size_t HeldReads::answered() {
  std::size_t count = 0;
  for (auto& answer : answers_)
    if (!answer.valid() || answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) ++count;
  return count;
}

std::vector<HttpAnswer> HeldReads::end() {
  // A read sent but not yet started when its fellows were ended starts later
  // and is ended in its turn.
  while (answered() < answers_.size()) {
    endReads(server_.pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<std::future<HttpAnswer>> answers = std::move(answers_);
  answers_.clear();
  std::vector<HttpAnswer> out;
  for (auto& answer : answers) out.push_back(answer.get());
  return out;
}

}  // namespace vts::test
