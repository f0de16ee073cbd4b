#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <exception>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "http/http_server.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << vts::helpText();
      return 0;
    }
    std::cerr << "vantorel-server: unknown argument '" << argument << "'\n" << vts::helpText();
    return 2;
  }

  try {
    const auto settings = vts::Settings::fromEnvironment();
    boost::asio::io_context io(settings.threads);
    vts::HttpServer server(io, settings.listenAddress, settings.listenPort);
    server.start();
    std::cout << "listening on " << settings.listenAddress << ":" << server.port() << std::endl;

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](auto, int) { io.stop(); });

    std::vector<std::thread> workers;
    for (int i = 1; i < settings.threads; ++i) workers.emplace_back([&io] { io.run(); });
    io.run();
    for (auto& worker : workers) worker.join();
  } catch (const std::exception& error) {
    std::cerr << "vantorel-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
