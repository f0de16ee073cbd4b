#include "config/settings.h"

#include <cstdlib>
#include <stdexcept>

namespace vts {
namespace {

const char* env(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

}  // namespace

Settings Settings::fromEnvironment() {
  Settings settings;
  if (const char* listen = env("VANTOREL_LISTEN")) {
    // host:port
    std::string text = listen;
    auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("VANTOREL_LISTEN must be host:port");
    settings.listenAddress = text.substr(0, colon);
    int port = std::stoi(text.substr(colon + 1));
    if (port < 0 || port > 65535) throw std::runtime_error("VANTOREL_LISTEN port out of range");
    settings.listenPort = static_cast<std::uint16_t>(port);
  }
  if (const char* threads = env("VANTOREL_THREADS")) settings.threads = std::max(1, std::atoi(threads));
  return settings;
}

std::string helpText() {
  return "vantorel-server: the hosted backend of Vantorel\n"
         "\n"
         "Usage: vantorel-server [--help]\n"
         "\n"
         "Settings (environment):\n"
         "  VANTOREL_LISTEN    host:port to listen on (default 127.0.0.1:54321; port 0 picks a free one)\n"
         "  VANTOREL_THREADS   worker threads (default 2)\n"
         "\n"
         "Once listening, the server prints 'listening on <host>:<port>' on standard output.\n"
         "GET /health answers {\"status\":\"ok\"}.\n";
}

}  // namespace vts
