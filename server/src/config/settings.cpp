#include "config/settings.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vts {
namespace {

const char* env(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

int wholeNumber(const char* name, const std::string& text, int minimum, int maximum) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < minimum || value > maximum) {
    throw std::runtime_error(std::string(name) + " must be a whole number from " + std::to_string(minimum) + " to " +
                             std::to_string(maximum) + ", not '" + text + "'");
  }
  return value;
}

int numberSetting(const char* name, int fallback, int minimum, int maximum) {
  const char* text = env(name);
  return text ? wholeNumber(name, text, minimum, maximum) : fallback;
}

std::string defaultDataDir() {
  if (const char* xdg = env("XDG_DATA_HOME")) return std::string(xdg) + "/vantorel-server";
  if (const char* home = env("HOME")) return std::string(home) + "/.local/share/vantorel-server";
  return "vantorel-server-data";
}

}  // namespace

Settings Settings::fromEnvironment() {
  Settings settings;
  if (const char* listen = env("VANTOREL_LISTEN")) {
    std::string text = listen;
    auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("VANTOREL_LISTEN must be host:port");
    settings.listenAddress = text.substr(0, colon);
    if (settings.listenAddress.size() > 2 && settings.listenAddress.front() == '[')
      settings.listenAddress = settings.listenAddress.substr(1, settings.listenAddress.size() - 2);
    settings.listenPort = static_cast<std::uint16_t>(wholeNumber("VANTOREL_LISTEN port", text.substr(colon + 1), 0, 65535));
  }
  const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  settings.threads = numberSetting("VANTOREL_THREADS", cores, 1, 1024);
  settings.databasePool = numberSetting("VANTOREL_DB_POOL", settings.threads + 2, 1, 1024);
  if (const char* database = env("VANTOREL_DB")) settings.database = database;
  settings.dataDir = env("VANTOREL_DATA_DIR") ? env("VANTOREL_DATA_DIR") : defaultDataDir();
  settings.jwtSecretFile =
      env("VANTOREL_JWT_SECRET_FILE") ? env("VANTOREL_JWT_SECRET_FILE") : settings.dataDir + "/jwt_secret";
  if (const char* key = env("VANTOREL_PUBLISHABLE_KEY")) settings.publishableKey = key;
  settings.accessTokenSeconds = numberSetting("VANTOREL_ACCESS_TOKEN_SECONDS", 3600, 1, 7 * 24 * 3600);
  settings.signInAttempts = numberSetting("VANTOREL_SIGN_IN_ATTEMPTS", 10, 1, 1000000);
  settings.signInWindowSeconds = numberSetting("VANTOREL_SIGN_IN_WINDOW_SECONDS", 900, 1, 7 * 24 * 3600);
  return settings;
}

std::string helpText() {
  return R"(vantorel-server: the hosted backend of Vantorel

Usage:
  vantorel-server                 start serving (applies pending migrations first)
  vantorel-server migrate         apply pending migrations and exit
  vantorel-server create-user <email> <password> [<name>]
                                  add a sign-in account with its profile; prints its id
  vantorel-server make-staff <email>
                                  mark the account as platform staff
  vantorel-server create-firm <owner email> <firm name> [--office] [<company name>...]
                                  add a firm, make the account its member and add
                                  the named companies; prints the new ids
  vantorel-server --help          this text

Settings (environment):
  VANTOREL_DB                     libpq connection string of the database (default:
                                  libpq's PG* variables). Its role owns the schema and
                                  must be a superuser or have BYPASSRLS and CREATEROLE.
  VANTOREL_LISTEN                 host:port to listen on (default 127.0.0.1:54321;
                                  port 0 picks a free one)
  VANTOREL_PUBLISHABLE_KEY        the application's public key; every request must
                                  carry it (header apikey). Required to serve.
  VANTOREL_DATA_DIR               the server's own files (default
                                  $XDG_DATA_HOME/vantorel-server or
                                  ~/.local/share/vantorel-server)
  VANTOREL_JWT_SECRET_FILE        the access-token signing secret (default
                                  <data dir>/jwt_secret; made with mode 0600 on
                                  first start when missing)
  VANTOREL_ACCESS_TOKEN_SECONDS   life of an access token (default 3600)
  VANTOREL_SIGN_IN_ATTEMPTS       failed sign-ins allowed per account and window (default 10)
  VANTOREL_SIGN_IN_WINDOW_SECONDS length of that window (default 900)
  VANTOREL_THREADS                worker threads (default: the number of cores);
                                  each has one database connection for table
                                  and procedure requests
  VANTOREL_DB_POOL                further database connections, for sign-in and
                                  realtime checks (default: threads + 2)

Once listening, the server prints 'listening on <host>:<port>' on standard output.
GET /health answers {"status":"ok"}.
)";
}

}  // namespace vts
