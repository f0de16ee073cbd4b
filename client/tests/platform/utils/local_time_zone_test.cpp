/*
 * Checks that pinning the time zone fills in an unset TZ variable without shifting local times,
 * and leaves a TZ that is already set alone. The test changes the environment of the whole
 * process, so it saves TZ first and restores it at the end.
 */
#include "platform/utils/local_time_zone.h"

#include <QDateTime>
#include <ctime>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vt {
namespace {

// Local times around both clock changes and in summer, as instants.
std::vector<qint64> instants() {
  std::vector<qint64> found;
  const std::pair<QDate, QTime> times[] = {{QDate(2026, 3, 29), QTime(2, 30)},
                                           {QDate(2026, 3, 29), QTime(3, 30)},
                                           {QDate(2026, 10, 25), QTime(2, 30)},
                                           {QDate(2026, 7, 1), QTime(12, 0)}};
  for (const auto& [day, time] : times) found.push_back(QDateTime(day, time).toMSecsSinceEpoch());
  return found;
}

TEST(LocalTimeZone, PinningKeepsEveryLocalTimesInstantAndATzAlreadySet) {
  const bool wasSet = qEnvironmentVariableIsSet("TZ");
  const QByteArray was = qgetenv("TZ");
  qunsetenv("TZ");
  // The C library rereads TZ here; with the variable unset it falls back to the system's zone.
  tzset();
  const std::vector<qint64> unpinned = instants();
  pinLocalTimeZone();
  EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
  EXPECT_EQ(instants(), unpinned);

  qputenv("TZ", "Europe/Belgrade");
  pinLocalTimeZone();
  EXPECT_EQ(qgetenv("TZ"), "Europe/Belgrade");

  // An empty TZ does not mean the same as an unset one, so a variable that was unset is removed
  // again and not written back empty.
  if (wasSet)
    qputenv("TZ", was);
  else
    qunsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace vt
