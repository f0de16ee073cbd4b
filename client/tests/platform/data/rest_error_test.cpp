/*
 * Checks how RestError turns an HTTP status and a response body into an error, with the status as
 * the fallback message.
 */
#include <gtest/gtest.h>

#include "platform/data/rest_error.h"

namespace vt {
namespace {

TEST(RestError, ReadsTheServersErrorObject) {
  const auto error = RestError::fromResponse(
      400, R"({"code":"PGRST204","message":"Could not find the 'x' column of 't' in the schema cache",)"
           R"("details":null,"hint":"Check the column"})");
  EXPECT_EQ(error.status(), 400);
  EXPECT_EQ(error.code(), "PGRST204");
  EXPECT_EQ(error.message(), "Could not find the 'x' column of 't' in the schema cache");
  EXPECT_STREQ(error.what(), "Could not find the 'x' column of 't' in the schema cache");
  // A JSON null reads as no value, not as a text.
  EXPECT_FALSE(error.details());
  EXPECT_EQ(error.hint(), "Check the column");
}

TEST(RestError, AnAnswerWithoutAnErrorObjectNamesTheStatus) {
  // Not JSON, empty, an object without a message, and an array: each falls back to the status.
  for (const QByteArray& body : {QByteArray("<html>Bad gateway</html>"), QByteArray(""), QByteArray("{\"code\":\"X\"}"),
                                 QByteArray("[1,2]")}) {
    const auto error = RestError::fromResponse(502, body);
    EXPECT_EQ(error.message(), "HTTP 502") << body.toStdString();
    EXPECT_FALSE(error.details());
  }
  // The code is kept even when the message is missing.
  EXPECT_EQ(RestError::fromResponse(502, "{\"code\":\"X\"}").code(), "X");
}

}  // namespace
}  // namespace vt
