#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/http_client.h"
#include "support/postgres_cluster.h"
#include "support/server_process.h"
#include "util/json.h"

namespace vts::test {

// A signed-in user who is the member of a new firm with its companies.
struct Member {
  std::string email;
  std::string password;
  std::string userId;
  std::string firmId;
  std::vector<std::string> companies;
  Json session;

  std::string accessToken() const { return session.at("access_token").get<std::string>(); }
};

// One throwaway PostgreSQL cluster with one database and one server for the
// whole test program (a GoogleTest global environment).
class TestBackend : public ::testing::Environment {
 public:
  static constexpr const char* kApiKey = "test-publishable-key";

  static TestBackend& get();

  void SetUp() override;
  void TearDown() override;

  std::uint16_t port() const { return server_->port(); }
  const std::string& conninfo() const { return conninfo_; }
  // What a server of this backend is started with, with `extra` settings
  // added or replaced (for a second server of a test's own).
  std::map<std::string, std::string> serverEnvironment(const std::map<std::string, std::string>& extra = {}) const;

  // `vantorel-server <args>` against the test database; fails the test on a non-zero exit.
  std::string admin(const std::vector<std::string>& args) const;

  // A new account, member of a new firm owning `companies` new companies, signed in.
  Member newMember(int companies = 1) const;
  Json signIn(const std::string& email, const std::string& password) const;
  ApiClient api(const std::string& accessToken = {}) const { return ApiClient(port(), kApiKey, accessToken); }
  ApiClient api(const Member& member) const { return api(member.accessToken()); }

 private:
  std::unique_ptr<PostgresCluster> cluster_;
  std::string conninfo_;
  std::string dataDir_;
  std::unique_ptr<ServerProcess> server_;
};

// A test over one new member with one company and the API as that member.
class OneCompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    api_ = std::make_unique<ApiClient>(TestBackend::get().api(member_));
    company_ = member_.companies.at(0);
  }

  // `row` with `column` set to `value`.
  static Json with(Json row, const char* column, const Json& value) {
    row[column] = value;
    return row;
  }

  Member member_;
  std::unique_ptr<ApiClient> api_;
  std::string company_;
};

}  // namespace vts::test
