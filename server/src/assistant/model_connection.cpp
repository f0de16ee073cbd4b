#include "assistant/model_connection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "assistant/model_call.h"

namespace vts::assistant {

namespace {

// One thread runs every model call's exchange. It is made on the first call
// and never destroyed (a call may still be waiting when the process ends);
// `stopModelCalls` stops it.
struct Connections {
  net::io_context io;
  net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(io);
  std::thread thread{[this] { io.run(); }};
};

std::mutex connectionsMutex;
Connections* connections = nullptr;

net::io_context& modelIo() {
  const std::lock_guard lock(connectionsMutex);
  if (connections == nullptr) connections = new Connections;
  return connections->io;
}

}  // namespace

void postToModel(const ModelTarget& target, const std::string& key, std::string body, int seconds, ModelDone done) {
  net::io_context& io = modelIo();
  auto call = std::make_shared<ModelCall>(io, target, key, std::move(body),
                                          Clock::now() + std::chrono::seconds(seconds), std::move(done));
  net::post(io, [call] { call->start(); });
}

void stopModelCalls() {
  const std::lock_guard lock(connectionsMutex);
  if (connections != nullptr) connections->io.stop();
}

}  // namespace vts::assistant
