#pragma once

#include <map>
#include <string>
#include <vector>

namespace vts::test {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end with extra environment variables, capturing its
// output. With `asPostgres` set and when running as root, the program runs as
// the `postgres` system user (PostgreSQL refuses to run as root).
ProgramRun runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment = {},
                      bool asPostgres = false);

// Runs `vantorel-server <args...>` (an admin command) to its end.
ProgramRun runServerCommand(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment);

}  // namespace vts::test
