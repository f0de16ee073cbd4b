/*
 * Checks an upsert that copes with a table lacking some of the row's columns. When the server's
 * error names a column the row holds, that column is dropped, a log line is written and the
 * smaller row is sent again. Other failures go straight to the caller, and the number of attempts
 * is limited to twelve. The fake client records each row sent, so the tests read the course of the
 * retries from its upserts.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/data/upsert_tolerant.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// Qt's message handler is a plain function and cannot capture, so the list to fill is passed
// through this pointer. It points to a local of the test and is reset to null before that local
// goes away.
QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (capturedLog) capturedLog->append(QString::fromUtf8(context.category) + QStringLiteral(": ") + message);
}

// A table that knows only some columns and answers as the server does for
// the first unknown one.
class NarrowTable : public test::FakeHostedData {
 public:
  // Reports one unknown column per call, the first in the row's order, so a row with several needs
  // one attempt for each. Code and wording follow the server's, since the column name is taken
  // from the error.
  explicit NarrowTable(QSet<QString> known) {
    onUpsert = [known](const QString& table, const Json& row) {
      for (const auto& [column, value] : row.items()) {
        const QString name = QString::fromStdString(column);
        if (known.contains(name)) continue;
        const QString message = QStringLiteral("Could not find the '%1' column of '%2' in the schema cache");
        return Future<void>::error(std::make_exception_ptr(RestError(400, "PGRST204", message.arg(name, table))));
      }
      return Future<void>::value();
    };
  }
};

TEST(UpsertTolerant, DropsEachMissingColumnTheServerNamesAndLogsIt) {
  auto table = std::make_shared<NarrowTable>(QSet<QString>{"id", "name"});
  const Json row{{"id", "p-1"}, {"name", "Drita"}, {"atk_unit", "copë"}, {"station", "bar"}};
  QStringList log;
  capturedLog = &log;
  auto previous = qInstallMessageHandler(captureMessage);
  waitFor(upsertTolerant(table, "items", row));
  qInstallMessageHandler(previous);
  capturedLog = nullptr;

  // The full row, the row without atk_unit, and the row without station as well: two failures and
  // one success.
  ASSERT_EQ(table->upserts.size(), 3u);
  EXPECT_EQ(table->upserts[2], (Json{{"id", "p-1"}, {"name", "Drita"}}));
  // Columns are dropped from a copy; the caller's row keeps its four.
  EXPECT_EQ(row.size(), 4u);
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].startsWith("vantorel.data: ")) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains("\"items\"") && log[0].contains("\"atk_unit\"")) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains("\"station\""));
}

TEST(UpsertTolerant, RaisesAtOnceWhatItCannotMend) {
  const std::vector<std::exception_ptr> failures{
      // names a column the row does not hold
      std::make_exception_ptr(
          RestError(400, "PGRST204", "Could not find the 'ghost' column of 'items' in the schema cache")),
      std::make_exception_ptr(
          RestError(403, "42501", "new row violates row-level security policy for table \"items\"")),
      std::make_exception_ptr(TransportError("Network error: Connection refused")),
  };
  for (const auto& failure : failures) {
    auto client = std::make_shared<test::FakeHostedData>();
    client->onUpsert = [failure](const QString&, const Json&) { return Future<void>::error(failure); };
    auto written = upsertTolerant(client, "items", Json{{"id", "p-1"}, {"name", "Drita"}});
    // Waits for completion without raising, so the exception appears at get() below, inside the
    // try block.
    runEventsUntil([&] { return written.isCompleted(); });
    QString raised;
    try {
      written.get();
    } catch (const std::exception& error) {
      raised = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(raised, errorMessage(failure));
    // One attempt each: sending the same row again could not succeed.
    EXPECT_EQ(client->upserts.size(), 1u);
  }
}

TEST(UpsertTolerant, GivesUpAfterTwelveAttempts) {
  Json row{{"id", "p-1"}};
  // With just id known, attempts 1 to 11 fail on extra_1 to extra_11 and drop them. The twelfth
  // fails on extra_12, and although that column could be dropped too, the limit is reached and the
  // error goes to the caller. This counts on the row keeping insertion order; sorted by name,
  // extra_9 would come last.
  for (int column = 1; column <= 12; ++column) row["extra_" + std::to_string(column)] = column;
  auto table = std::make_shared<NarrowTable>(QSet<QString>{"id"});
  // Discards the log lines of the dropped columns to keep the test output readable.
  auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  auto written = upsertTolerant(table, "items", row);
  runEventsUntil([&] { return written.isCompleted(); });
  qInstallMessageHandler(previous);
  EXPECT_EQ(table->upserts.size(), 12u);
  try {
    written.get();
    FAIL() << "the twelfth failure must reach the caller";
  } catch (const RestError& error) {
    EXPECT_EQ(error.code(), "PGRST204");
    EXPECT_TRUE(error.message().contains("'extra_12'"));
  }
}

}  // namespace
}  // namespace vt
