/*
 * Sets up a private PostgreSQL server for tests: it finds the server programs, makes a temporary
 * folder, runs initdb and pg_ctl there, and on destruction stops the server and deletes the
 * folder. The folder holds the data, the log and the socket, and connection strings name it as the
 * host. Databases are created over a short-lived libpq connection.
 */
#include "support/postgres_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/processes.h"

namespace vts::test {

namespace fs = std::filesystem;

namespace {

// Names the socket file only, as TCP is off; clusters can share the number because each has its
// own folder.
constexpr const char* kPort = "5432";

// Debian keeps the server programs off the PATH, one folder per major version.
std::string findBinaries() {
  if (const char* configured = std::getenv("VANTOREL_PG_BIN")) return configured;
  std::string best;
  int bestVersion = -1;
  std::error_code ignored;
  // With the error code given, a missing folder yields no entries instead of throwing, and the
  // check after the loop reports it.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
    const std::string name = entry.path().filename().string();
    const int version = std::atoi(name.c_str());
    // Versions compare as numbers, so 15 beats 9, which text order would reverse. A folder without
    // initdb is passed over.
    if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
      bestVersion = version;
      best = (entry.path() / "bin").string();
    }
  }
  if (best.empty()) throw std::runtime_error("no PostgreSQL server programs under /usr/lib/postgresql");
  return best;
}

void check(const ProgramRun& run, const std::string& what) {
  if (run.exitCode != 0) throw std::runtime_error(what + " failed: " + run.out + run.err);
}

}  // namespace

PostgresCluster::PostgresCluster() : binaries_(findBinaries()) {
  char folder[] = "/tmp/vantorel-pg-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  folder_ = folder;
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (user == nullptr) throw std::runtime_error("running as root needs the 'postgres' system user");
    // mkdtemp makes the folder for its owner alone, so it must change hands before initdb runs as
    // postgres.
    if (chown(folder, user->pw_uid, user->pw_gid) != 0) throw std::runtime_error("cannot hand the folder to postgres");
  }
  const std::string data = folder_ + "/data";
  check(runProgram({binaries_ + "/initdb", "-D", data, "-U", "postgres", "--auth=trust", "-N", "-E", "UTF8",
                    "--locale=C"},
                   {}, true),
        "initdb");
  // The data is thrown away, so durability is traded for speed.
  const std::string options = "-c listen_addresses='' -k " + folder_ + " -p " + kPort +
                              " -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
                              " -c max_connections=300";
  check(runProgram({binaries_ + "/pg_ctl", "-D", data, "-l", folder_ + "/server.log", "-w", "-o", options, "start"},
                   {}, true),
        "pg_ctl start");
  started_ = true;
}

PostgresCluster::~PostgresCluster() {
  if (started_) {
    // Immediate mode skips the shutdown checkpoint, and -w waits for the end so that the folder is
    // not removed under a running server.
    runProgram({binaries_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"}, {}, true);
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string PostgresCluster::conninfo(const std::string& database) const {
  return "host=" + folder_ + " port=" + kPort + " user=postgres dbname=" + database;
}

void PostgresCluster::createDatabase(const std::string& name) {
  // A new database is created from within an existing one; initdb makes "postgres".
  PGconn* conn = PQconnectdb(conninfo("postgres").c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("cannot reach the test cluster: " + message);
  }
  // A database name cannot be a query parameter, so it is quoted as an identifier.
  char* quoted = PQescapeIdentifier(conn, name.c_str(), name.size());
  PGresult* result = PQexec(conn, ("create database " + std::string(quoted)).c_str());
  PQfreemem(quoted);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  // Copied before PQclear frees the text.
  std::string message = PQresultErrorMessage(result);
  PQclear(result);
  PQfinish(conn);
  if (!ok) throw std::runtime_error("create database failed: " + message);
}

}  // namespace vts::test
