#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vts::test {

// A model server on 127.0.0.1 that records each request and answers with
// the status and body it is given, one connection at a time.
class FakeModel {
 public:
  enum class Reply {
    framed,    // at once, with its length
    unframed,  // at once, its end told by closing the connection
    late,      // with its length, once the test sets the next reply
    silent,    // never: the connection is closed after 2.5 seconds
  };

  FakeModel();
  ~FakeModel();
  FakeModel(const FakeModel&) = delete;
  FakeModel& operator=(const FakeModel&) = delete;

  std::string url() const;
  void answer(int status, std::string body, bool silent = false) {
    answer(status, std::move(body), silent ? Reply::silent : Reply::framed);
  }
  void answer(int status, std::string body, Reply how);
  std::vector<std::string> requests();

 private:
  void serve();

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable replyChanged_;
  int replies_ = 0;  // replies set so far
  int status_ = 200;
  std::string body_;
  Reply how_ = Reply::framed;
  std::vector<std::string> requests_;
};

// A key file holding `key`, for VANTOREL_ASSISTANT_MODEL_KEY_FILE.
std::string modelKeyFile(const std::string& key);

}  // namespace vts::test
