/*
 * Runs a separate server at debug level with its log sent to a file, makes a few requests that
 * carry secrets in body, header or query, and then searches the file. The requests must appear
 * with method, path and status, while none of the secrets may appear.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_backend.h"

namespace vts::test {

namespace http = boost::beast::http;

// At the most talkative level the log shows each request, and never the
// password, the tokens, a mailed link's token or the key that came with it.
TEST(ServerLog, RequestsAreLoggedWithoutTheirSecrets) {
  auto& backend = TestBackend::get();
  const Member member = backend.newMember(1);
  // The process id in the name keeps test processes running at the same time from sharing a log
  // file.
  const std::string logFile =
      (std::filesystem::temp_directory_path() / ("vantorel-log-" + std::to_string(::getpid()) + ".txt")).string();
  std::string session;
  {
    ServerProcess server(backend.serverEnvironment({{"VANTOREL_LOG_LEVEL", "debug"}}), logFile);
    const ApiClient visitor(server.port(), TestBackend::kApiKey);
    const auto signedIn =
        visitor.post("/auth/v1/token?grant_type=password", Json{{"email", member.email}, {"password", member.password}});
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    // Kept as text outside the block, because the tokens are needed again when the log is
    // searched.
    session = signedIn.body;
    const Json tokens = signedIn.json();
    const ApiClient api(server.port(), TestBackend::kApiKey, tokens.at("access_token"));
    EXPECT_EQ(api.get("/rest/v1/companies?select=id").status, 200);
    EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/auth/v1/verify?type=recovery&token=mailed-link-secret")
                  .status,
              303);
    EXPECT_EQ(visitor.post("/auth/v1/token?grant_type=password", Json{{"email", member.email}, {"password", "wrong-guess"}})
                  .status,
              400);
  }
  std::ifstream in(logFile);
  std::stringstream content;
  content << in.rdbuf();
  const std::string log = content.str();
  // Removed before the first check on its content, so a failing test leaves no log behind; the
  // text lives on in the string.
  std::filesystem::remove(logFile);

  EXPECT_NE(log.find("debug ["), std::string::npos) << log;
  // The path is expected without its query, the part that carries the mailed link's token in the
  // request above.
  EXPECT_NE(log.find("POST /auth/v1/token 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /rest/v1/companies 200"), std::string::npos) << log;
  const Json tokens = Json::parse(session);
  for (const std::string& secret : {member.password, std::string("wrong-guess"), std::string("mailed-link-secret"),
                                   std::string(TestBackend::kApiKey), tokens.at("access_token").get<std::string>(),
                                   tokens.at("refresh_token").get<std::string>()}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
  }
}

}  // namespace vts::test
