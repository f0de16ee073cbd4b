/*
 * A background thread accepts loopback connections and parks their sockets under a mutex, so
 * callers wait until release() or destruction closes them.
 */
#include "support/silent_endpoint.h"

namespace vts::test {

// Port 0 lets the system pick a free port, which url() reads back.
SilentEndpoint::SilentEndpoint() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
  thread_ = std::thread([this] {
    while (!stopping_) {
      auto socket = std::make_unique<boost::asio::ip::tcp::socket>(io_);
      boost::system::error_code error;
      acceptor_.accept(*socket, error);
      if (error || stopping_) continue;
      const std::lock_guard lock(mutex_);
      held_.push_back(std::move(socket));
    }
  });
}

SilentEndpoint::~SilentEndpoint() {
  // Set before the connect below: accept() blocks, and that connection wakes the thread to see the
  // flag.
  stopping_ = true;
  boost::system::error_code ignored;
  boost::asio::ip::tcp::socket poke(io_);
  poke.connect(acceptor_.local_endpoint(), ignored);
  thread_.join();
}

std::string SilentEndpoint::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
}

std::size_t SilentEndpoint::held() {
  const std::lock_guard lock(mutex_);
  return held_.size();
}

void SilentEndpoint::release() {
  const std::lock_guard lock(mutex_);
  held_.clear();
}

}  // namespace vts::test
