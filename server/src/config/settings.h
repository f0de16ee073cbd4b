#pragma once

#include <cstdint>
#include <string>

namespace vts {

// Server settings, read from the environment.
struct Settings {
  std::string listenAddress = "127.0.0.1";
  std::uint16_t listenPort = 54321;
  int threads = 2;
  std::string database;  // libpq conninfo; empty uses libpq's PG* variables
  int databasePool = 4;
  std::string dataDir;
  std::string jwtSecretFile;
  std::string publishableKey;
  int accessTokenSeconds = 3600;
  int signInAttempts = 10;
  int signInWindowSeconds = 900;

  static Settings fromEnvironment();
};

// Text printed by `vantorel-server --help`.
std::string helpText();

}  // namespace vts
