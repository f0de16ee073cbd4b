#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vts::test {

// An endpoint on 127.0.0.1 that accepts every connection, keeps it open and
// never reads or answers it: a model server that has stopped answering.
class SilentEndpoint {
 public:
  SilentEndpoint();
  ~SilentEndpoint();
  SilentEndpoint(const SilentEndpoint&) = delete;
  SilentEndpoint& operator=(const SilentEndpoint&) = delete;

  // "http://127.0.0.1:<port><path>".
  std::string url(const std::string& path = "/v1/chat/completions") const;
  // The connections it holds open.
  std::size_t held();
  // Closes the connections held so far (their callers see them end).
  void release();

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> held_;
  std::thread thread_;
};

}  // namespace vts::test
