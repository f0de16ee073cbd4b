/*
 * Plays a model server that can keep chosen questions waiting. One thread accepts connections and
 * gives each its own thread, so a held question does not block the others. Held questions sleep on
 * a condition variable until the release count changes or the server stops; the mutex guards those
 * counters, the stop flag and the thread list.
 */
#include "support/holding_model.h"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

namespace vts::test {

namespace {

// The whole request: its head, and its body by its length.
std::string readRequest(boost::asio::ip::tcp::socket& socket) {
  boost::asio::streambuf buffer;
  boost::system::error_code error;
  boost::asio::read_until(socket, buffer, "\r\n\r\n", error);
  if (error) return {};
  const std::string head(boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data()));
  const std::size_t bodyStart = head.find("\r\n\r\n") + 4;
  std::size_t size = 0;
  // Both spellings have 16 characters, hence the offset below. Without either the size stays 0 and
  // the body counts as empty.
  for (const char* name : {"Content-Length: ", "content-length: "}) {
    if (const auto at = head.find(name); at != std::string::npos) size = std::stoul(head.substr(at + 16));
  }
  if (head.size() < bodyStart + size)
    boost::asio::read(socket, buffer, boost::asio::transfer_exactly(bodyStart + size - head.size()), error);
  return {boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data())};
}

}  // namespace

HoldingModel::HoldingModel() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
  thread_ = std::thread([this] {
    for (;;) {
      boost::asio::ip::tcp::socket socket(io_);
      boost::system::error_code error;
      acceptor_.accept(socket, error);
      // Taken only after accept returns, so that a blocked accept does not keep the test from
      // reading the count or releasing.
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (error) continue;
      // The socket is moved into the thread's closure, which needs mutable to move it on to serve.
      connections_.emplace_back([this, taken = std::move(socket)]() mutable { serve(std::move(taken)); });
    }
  });
}

HoldingModel::~HoldingModel() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  boost::system::error_code ignored;
  boost::asio::ip::tcp::socket poke(io_);
  // Wakes the accepting thread, which then finds the flag set and returns.
  poke.connect(acceptor_.local_endpoint(), ignored);
  thread_.join();
  // With the accepting thread joined the list no longer grows, so it can be walked without the
  // lock. Held questions were woken by the flag and still send their answer.
  for (std::thread& connection : connections_) connection.join();
}

std::string HoldingModel::url() const {
  return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/v1/chat/completions";
}

std::size_t HoldingModel::held() {
  const std::lock_guard lock(mutex_);
  return held_;
}

void HoldingModel::release() {
  {
    const std::lock_guard lock(mutex_);
    ++releases_;
  }
  changed_.notify_all();
}

void HoldingModel::serve(boost::asio::ip::tcp::socket socket) {
  const std::string request = readRequest(socket);
  if (request.find(kHold) != std::string::npos) {
    std::unique_lock lock(mutex_);
    // Remembering the count separates the rounds: a question held at count 2 goes on when it
    // becomes 3, while one arriving after that notes 3 and waits for the next release.
    const int releases = releases_;
    ++held_;
    // The wait gives up the mutex, so others can be held, counted and released meanwhile.
    changed_.wait(lock, [&] { return releases_ != releases || stopping_; });
    --held_;
  }
  const std::string body = R"({"choices": [{"message": {"content": "Yes."}}]})";
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  boost::system::error_code error;
  boost::asio::write(socket, boost::asio::buffer(reply), error);
}

}  // namespace vts::test
