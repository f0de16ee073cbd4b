#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/http_server.h"
#include "support/raw_connection.h"

namespace vts::test {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

std::string request(const std::string& target, bool last = false, const std::string& body = {}) {
  std::string out = (body.empty() ? "GET " : "POST ") + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!body.empty()) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  if (last) out += "Connection: close\r\n";
  return out + "\r\n" + body;
}

// An in-process server whose answers come the ways a handler gives them: at
// once on the I/O thread, later from another thread, or large enough to be
// written in several steps.
//   /now         answered at once with its target
//   /late/<ms>   answered from a worker thread after <ms>
//   /big         4 MiB, answered at once
//   /upload      answered from a worker with the length of the body read
//   /refuse      refused from its header (401; the connection then closes)
class KeepAlive : public ::testing::Test {
 protected:
  void SetUp() override {
    HttpHandlers handlers;
    handlers.admit = [](const BeastRequest& header) -> Admission {
      if (header.target() == "/refuse") return {ApiResponse::json(401, R"("refused")"), 0};
      return {std::nullopt, 32 * kMiB};
    };
    handlers.request = [this](const BeastRequest& raw, const std::string&, Respond respond) {
      const std::string target(raw.target());
      if (target == "/big") return respond(ApiResponse{200, std::string(4 * kMiB, 'x'), {{"Content-Type", "text/plain"}}, nullptr});
      if (target == "/upload") {
        return boost::asio::post(workers_, [respond, size = raw.body().size()] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          respond(ApiResponse::json(200, std::to_string(size)));
        });
      }
      if (target.rfind("/late/", 0) == 0) {
        const int ms = std::stoi(target.substr(6));
        return boost::asio::post(workers_, [respond, target, ms] {
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          respond(ApiResponse::json(200, '"' + target + '"'));
        });
      }
      respond(ApiResponse::json(200, '"' + target + '"'));
    };
    handlers.checkUpgrade = [](const BeastRequest&) -> std::optional<ApiResponse> {
      return ApiResponse::json(404, "{}");
    };
    handlers.startWebSocket = [](boost::beast::tcp_stream, BeastRequest, ConnectionCounter::Place) {};
    server_ = std::make_unique<HttpServer>(std::vector<boost::asio::io_context*>{&io_}, "127.0.0.1", 0,
                                           std::move(handlers), ConnectionLimits{.headerTimeout = std::chrono::seconds(5)});
    server_->start();
    thread_ = std::thread([this] { io_.run(); });
  }
  void TearDown() override {
    io_.stop();
    thread_.join();
    workers_.join();
  }

  // The answers to `bytes` sent at once on one connection, read until the server closes it.
  std::vector<RawAnswer> exchange(const std::string& bytes) {
    RawConnection connection(server_->port());
    connection.send(bytes);
    return answersIn(connection.readToEnd());
  }

  boost::asio::io_context io_;
  boost::asio::thread_pool workers_{2};
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
};

}  // namespace

// Requests a client sends on one connection without waiting (pipelined, or a
// next request written while the previous answer is still on its way) are
// each answered once, in order, however their answers come.
TEST_F(KeepAlive, EveryRequestOnOneConnectionIsAnsweredInOrder) {
  struct Case {
    std::string what;
    std::string bytes;
    std::vector<std::string> bodies;  // of the answers, in order
  };
  const std::string upload(8 * kMiB, 'u');
  const std::vector<Case> cases = {
      {"late, at once, late again",
       request("/late/50") + request("/now") + request("/late/0") + request("/late/20", true),
       {R"("/late/50")", R"("/now")", R"("/late/0")", R"("/late/20")"}},
      {"a large upload followed at once by a small request",
       request("/upload", false, upload) + request("/now", true),
       {std::to_string(upload.size()), R"("/now")"}},
      {"a large answer written in steps, then requests already buffered",
       request("/big") + request("/late/0") + request("/now", true),
       {std::string(4 * kMiB, 'x'), R"("/late/0")", R"("/now")"}},
  };
  for (const auto& c : cases) {
    const auto answers = exchange(c.bytes);
    ASSERT_EQ(answers.size(), c.bodies.size()) << c.what;
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i].status, 200) << c.what << " #" << i;
      EXPECT_EQ(answers[i].body, c.bodies[i]) << c.what << " #" << i;
    }
  }
}

// A refusal ends the connection, the request already buffered behind it
// unanswered (the client sends it again on another) rather than held.
TEST_F(KeepAlive, ARefusalWithTheNextRequestBufferedClosesAtOnce) {
  const auto answers = exchange(request("/now") + request("/refuse") + request("/now", true));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[1].status, 401);
}

}  // namespace vts::test
