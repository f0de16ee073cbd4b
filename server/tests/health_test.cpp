/*
 * Checks three plain answers of the running server: /health replies without a key, an unknown path
 * gives 404, and a table read without a key gives 401.
 */
#include <gtest/gtest.h>

#include "support/http_client.h"
#include "support/test_backend.h"

namespace vts::test {

TEST(ServerHealth, AnswersHealthAndRefusesUnknownPathsAndMissingKeys) {
  const auto port = TestBackend::get().port();
  auto health = httpGet(port, "/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, R"({"status":"ok"})");
  EXPECT_EQ(TestBackend::get().api().get("/nowhere").status, 404);
  auto keyless = httpGet(port, "/rest/v1/companies");
  EXPECT_EQ(keyless.status, 401);
  EXPECT_EQ(keyless.json()["code"], "invalid_api_key");
}

}  // namespace vts::test
