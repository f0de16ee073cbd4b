/*
 * Covers the photo capture handover: the random token, the reading of the upload's HTTP answer,
 * the link that carries token and kind, and the local backend, where capture by link is not
 * offered but the same calls must still complete.
 */
#include "features/settings/data/capture_repository.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/async/wait_for.h"

namespace vt {

TEST(CaptureRepository, TokensAreFourteenCharactersWithoutLookAlikes) {
  const QString alphabet = QString::fromLatin1(CaptureRepository::kAlphabet);
  ASSERT_EQ(alphabet.size(), 57);
  QSet<QString> seen;
  QSet<QChar> used;
  for (int i = 0; i < 10000; ++i) {
    const QString token = CaptureRepository::newToken();
    ASSERT_EQ(token.size(), 14);
    for (const QChar c : token) {
      ASSERT_TRUE(alphabet.contains(c)) << token.toStdString();
      used.insert(c);
    }
    seen.insert(token);
  }
  // With 57 to the power of 14 possible tokens, a repeat among 10,000 would point to a broken
  // generator, not to bad luck.
  EXPECT_EQ(seen.size(), 10000);
  // 10,000 tokens make 140,000 draws, about 2,456 for each character if the draw is even, so a
  // character that never turns up is practically ruled out as chance.
  EXPECT_EQ(used.size(), 57) << "every character of the alphabet is drawn";
  for (const QChar c : QStringLiteral("IOl01")) EXPECT_FALSE(used.contains(c));
}

TEST(CaptureRepository, OnlyStatus200StoresAPhoto) {
  struct Case {
    int status;
    QByteArray body;
    const char* error;  // nullptr: stored
    bool expired;
  };
  // Even 201 counts as a failure. The message comes from the body only when "error" is a string;
  // the number 500 and the HTML page fall back to the status. Of these statuses, 404 and 410 mark
  // the code as expired.
  const Case cases[] = {
      {200, "{}", nullptr, false},
      {201, "{}", "HTTP 201", false},
      {404, R"({"error":"This code is unknown"})", "This code is unknown", true},
      {410, "", "HTTP 410", true},
      {500, R"({"error":500})", "HTTP 500", false},
      {502, "<html>bad gateway</html>", "HTTP 502", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    if (!c.error) {
      EXPECT_NO_THROW(checkCaptureAnswer(c.status, c.body));
      continue;
    }
    try {
      checkCaptureAnswer(c.status, c.body);
      ADD_FAILURE() << "no failure";
    } catch (const CaptureUploadException& failure) {
      EXPECT_EQ(failure.error.toStdString(), c.error);
      EXPECT_EQ(failure.expired, c.expired);
    }
  }
}

TEST(CaptureRepository, TheLinkAndTheLocalBackend) {
  EXPECT_EQ(captureLink(QStringLiteral("https://app.example"), QStringLiteral("T0ken"), QStringLiteral("signature"))
                .toString(),
            QStringLiteral("https://app.example/#/capture/T0ken?kind=signature"));

  LocalCaptureRepository local;
  const QString token = waitFor(local.start(QStringLiteral("stamp")));
  EXPECT_EQ(token.size(), 14);
  EXPECT_FALSE(local.link(token, QStringLiteral("stamp")));
  int events = 0;
  bool done = false;
  // The local stream closes without an event, so a listener must be able to finish on the done
  // callback alone.
  const Subscription watching = local.watch(token).listen([&](const QByteArray&) { ++events; }, {}, [&] { done = true; });
  EXPECT_TRUE(runEventsUntil([&] { return done; }));
  EXPECT_EQ(events, 0);
  EXPECT_NO_THROW(waitFor(local.finish(token)));
}

}  // namespace vt
