/*
 * Plays an HTTP model server on a loopback port for tests. One thread accepts a connection,
 * records the request, copies the reply set at that moment and sends it in the chosen manner, then
 * turns to the next. The reply and the recorded requests are shared with the test under one mutex.
 */
#include "support/fake_model.h"

#include <unistd.h>

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace vts::test {

FakeModel::FakeModel() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
  // Started in the body, once all members the thread uses exist.
  thread_ = std::thread([this] { serve(); });
}

FakeModel::~FakeModel() {
  {
    // Set under the mutex so that a late reply cannot check the flag and then miss the
    // notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  replyChanged_.notify_all();
  boost::system::error_code ignored;
  boost::asio::ip::tcp::socket poke(io_);
  // The thread may be blocked in accept; this connection wakes it so that it sees the flag and the
  // join returns.
  poke.connect(acceptor_.local_endpoint(), ignored);
  thread_.join();
}

std::string FakeModel::url() const {
  return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/v1/chat/completions";
}

void FakeModel::answer(int status, std::string body, Reply how) {
  {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    how_ = how;
    // Counted so that a waiting late reply notices even a new reply equal to the old one.
    ++replies_;
  }
  replyChanged_.notify_all();
}

std::vector<std::string> FakeModel::requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FakeModel::serve() {
  while (!stopping_) {
    boost::asio::ip::tcp::socket socket(io_);
    boost::system::error_code error;
    acceptor_.accept(socket, error);
    if (error || stopping_) continue;
    boost::asio::streambuf buffer;
    boost::asio::read_until(socket, buffer, "\r\n\r\n", error);
    std::string head(boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data()));
    const auto length = head.find("Content-Length: ");
    const std::size_t bodyStart = head.find("\r\n\r\n") + 4;
    const std::size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    // read_until may already have taken part of the body. With the body starting at 120, a size of
    // 50 and 150 bytes received, 20 are still to come.
    if (head.size() < bodyStart + size)
      boost::asio::read(socket, buffer, boost::asio::transfer_exactly(bodyStart + size - head.size()), error);
    const std::string whole(boost::asio::buffers_begin(buffer.data()), boost::asio::buffers_end(buffer.data()));
    int status;
    std::string body;
    Reply how;
    {
      std::unique_lock lock(mutex_);
      requests_.push_back(whole);
      status = status_;
      body = body_;
      how = how_;
      // A late reply waits for the test's next one: its caller has given up by then.
      const int reply = replies_;
      // Status, body and manner were copied above, so the late answer carries its own values and
      // not those that released it.
      if (how == Reply::late) replyChanged_.wait(lock, [&] { return stopping_ || replies_ != reply; });
    }
    if (how == Reply::silent) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    if (how == Reply::silent) continue;
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n";
    // Without a length the client finds the end when the socket closes, as it does on leaving this
    // pass of the loop.
    if (how != Reply::unframed) reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n" + body;
    boost::asio::write(socket, boost::asio::buffer(reply), error);
  }
}

std::string modelKeyFile(const std::string& key) {
  const std::string path = std::filesystem::temp_directory_path() / ("vantorel-model-key-" + std::to_string(getpid()));
  // The temporary stream closes at the end of the statement, so the key is on disk before the path
  // is returned.
  std::ofstream(path) << key << "\n";
  return path;
}

}  // namespace vts::test
