#pragma once

#include <string>

namespace vts::test {

// A throwaway PostgreSQL cluster in a temporary folder, reached over a unix
// socket in that folder. Runs as the `postgres` system user when the tests
// run as root. Stopped and removed when destroyed.
class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // libpq connection string for a database of the cluster, as superuser.
  std::string conninfo(const std::string& database) const;
  void createDatabase(const std::string& name);
  const std::string& folder() const { return folder_; }

 private:
  std::string binaries_;
  std::string folder_;
  bool started_ = false;
};

}  // namespace vts::test
