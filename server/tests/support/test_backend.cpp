/*
 * Starts the PostgreSQL cluster and the server that the tests share, and makes accounts on them.
 * SetUp() publishes the object through a file-wide pointer, which get() hands out until TearDown()
 * clears it. Accounts and firms are made by running server commands with the shared server's
 * settings, while sign-in goes over HTTP.
 */
#include "support/test_backend.h"

#include <atomic>
#include <filesystem>
#include <sstream>

#include "support/processes.h"

namespace vts::test {

namespace {
TestBackend* instance = nullptr;
// Atomic, so that newMember() calls on several threads still get different numbers, and with them
// different emails.
std::atomic<int> counter{0};
}  // namespace

TestBackend& TestBackend::get() {
  if (instance == nullptr) throw std::runtime_error("the test backend is not set up");
  return *instance;
}

void TestBackend::SetUp() {
  instance = this;
  cluster_ = std::make_unique<PostgresCluster>();
  cluster_->createDatabase("vantorel");
  conninfo_ = cluster_->conninfo("vantorel");
  dataDir_ = cluster_->folder() + "/server-data";
  // Started last, because its environment needs conninfo_ and dataDir_, which come from the
  // cluster.
  server_ = std::make_unique<ServerProcess>(serverEnvironment());
}

void TestBackend::TearDown() {
  // The server goes before the cluster whose database it uses.
  server_.reset();
  cluster_.reset();
  instance = nullptr;
}

std::map<std::string, std::string> TestBackend::serverEnvironment(
    const std::map<std::string, std::string>& extra) const {
  std::map<std::string, std::string> environment = {{"VANTOREL_DB", conninfo_},
                                                    {"VANTOREL_DATA_DIR", dataDir_},
                                                    {"VANTOREL_PUBLISHABLE_KEY", kApiKey},
                                                    {"VANTOREL_THREADS", "4"},
                                                    {"VANTOREL_SUPPORT_EMAIL", "support@test.vantorel"},
                                                    // Tests run the reminder pass for the days they choose.
                                                    {"VANTOREL_REMINDER_HOUR", "-1"},
                                                    // Every test signs up and asks for mails from 127.0.0.1.
                                                    {"VANTOREL_SIGN_UPS_PER_ADDRESS", "1000000"},
                                                    {"VANTOREL_MAIL_REQUESTS_PER_ADDRESS", "1000000"},
                                                    {"VANTOREL_ADDRESS_ATTEMPTS", "1000000"},
                                                    // Low, so that a test can spend a company's month.
                                                    {"VANTOREL_READ_INVOICE_QUOTA", "3"}};
  // Assignment, unlike insert, lets `extra` replace a default such as VANTOREL_THREADS.
  for (const auto& [key, value] : extra) environment[key] = value;
  return environment;
}

std::string TestBackend::admin(const std::vector<std::string>& args) const {
  auto run = runServerCommand(args, serverEnvironment());
  // EXPECT does not stop the call, so the output is returned after a failed command too.
  EXPECT_EQ(run.exitCode, 0) << args.at(0) << ": " << run.err;
  return run.out;
}

Member TestBackend::newMember(int companies) const {
  const int n = ++counter;
  Member member;
  member.email = "user" + std::to_string(n) + "@test.vantorel";
  member.password = "secret-" + std::to_string(n);
  member.userId = admin({"create-user", member.email, member.password, "User " + std::to_string(n)});
  // A trailing newline in the command's output would otherwise become part of the id.
  if (!member.userId.empty() && member.userId.back() == '\n') member.userId.pop_back();
  std::vector<std::string> args{"create-firm", member.email, "Firm " + std::to_string(n)};
  for (int i = 0; i < companies; ++i) args.push_back("Company " + std::to_string(n) + "." + std::to_string(i));
  std::istringstream lines(admin(args));
  std::string kind, id, rest;
  // Takes the first two words of an output line as kind and id; getline drops the remainder, so
  // spaces in it do no harm. Companies keep the order in which they were printed.
  while (lines >> kind >> id) {
    std::getline(lines, rest);
    if (kind == "firm") member.firmId = id;
    if (kind == "company") member.companies.push_back(id);
  }
  member.session = signIn(member.email, member.password);
  return member;
}

Json TestBackend::signIn(const std::string& email, const std::string& password) const {
  auto answer = api().post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", password}});
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.json();
}

}  // namespace vts::test
