/*
 * Sends one problem report through a fake hosted client and checks which refusals the caller hears
 * of. Each case answers with a chosen status, turns whatever `send` throws into text, and compares
 * that and the recorded call with what is expected. A null client is the local backend, where
 * sending ends without an error.
 */
#include "features/tools/data/problem_reports.h"

#include <gtest/gtest.h>

#include "platform/async/async_errors.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

TEST(ProblemReports, OnlyAnAnswerOf400OrMoreFailsWithItsStatus) {
  struct Case {
    int status;
    std::optional<QString> failure;
  };
  // 399 and 400 stand on either side of the limit: a refusal below 400 counts as sent, one from
  // 400 on fails.
  const Case cases[] = {{0, std::nullopt}, {399, std::nullopt}, {400, "HTTP 400"}, {429, "HTTP 429"}};
  const Json body{{"message", "It stops"}};
  for (const Case& c : cases) {
    auto client = std::make_shared<test::FakeHostedData>();
    client->onFunction = [status = c.status](const QString&, const Json&) {
      // Status 0 is the case of no error at all.
      if (status == 0) return Future<Json>::value(Json::object());
      return Future<Json>::error(std::make_exception_ptr(FunctionError(status, QStringLiteral("refused"), nullptr)));
    };
    ProblemReports reports(client);
    std::optional<QString> failure;
    try {
      waitFor(reports.send(body));
    } catch (...) {
      failure = errorMessage(std::current_exception());
    }
    EXPECT_EQ(failure, c.failure) << c.status;
    ASSERT_EQ(client->functions.size(), 1u);
    EXPECT_EQ(client->functions[0].name, "contact");
    EXPECT_EQ(client->functions[0].args, body);
  }
}

TEST(ProblemReports, TheLocalBackendSendsNothingAndSucceeds) {
  ProblemReports reports(nullptr);
  EXPECT_NO_THROW(waitFor(reports.send(Json{{"message", "It stops"}})));
}

}  // namespace
}  // namespace vt
