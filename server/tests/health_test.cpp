#include <gtest/gtest.h>

#include "support/server_process.h"

namespace vts::test {

TEST(ServerHealth, AnswersHealthAndRefusesUnknownPaths) {
  ServerProcess server;
  auto health = httpGet(server.port(), "/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, R"({"status":"ok"})");
  EXPECT_EQ(httpGet(server.port(), "/nowhere").status, 404);
}

}  // namespace vts::test
