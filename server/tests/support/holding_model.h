#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vts::test {

// A model server on 127.0.0.1 that answers every question at once with a
// short completion, but holds those whose request carries `kHold` until the
// test releases them: a question that keeps a place of the model's for as
// long as the test needs, and no longer.
class HoldingModel {
 public:
  static constexpr const char* kHold = "hold-until-released";

  HoldingModel();
  ~HoldingModel();
  HoldingModel(const HoldingModel&) = delete;
  HoldingModel& operator=(const HoldingModel&) = delete;

  std::string url() const;
  // The questions held now.
  std::size_t held();
  // Answers every question held now; those that come later are held again.
  void release();

 private:
  void serve(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t held_ = 0;
  int releases_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> connections_;
  std::thread thread_;
};

}  // namespace vts::test
