/*
 * Sends a rent contract row with two columns the table lacks, first by the plain upsert, which
 * must be refused, then by the tolerant one, which must write the rest. The log is captured during
 * the second call to check that each dropped column is reported, and the stored row is read back
 * at the end.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "features/rent/data/rent_codec.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/data/upsert_tolerant.h"
#include "platform/utils/id.h"

namespace vt::test {
namespace {

// Qt's message handler is a plain function without captures, so the target list is reached through
// this pointer; while it is null, messages are dropped.
QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  // The category goes in front, which is why the expected lines begin with "vantorel.data: ".
  if (capturedLog) capturedLog->append(QString::fromUtf8(context.category) + QStringLiteral(": ") + message);
}

TEST(UnknownColumns, AreRefusedByNameAndDroppedByTheTolerantUpsert) {
  const Member& member = accounts().ownerA;
  auto client = signedIn(member);
  const RentContractCodec codec;
  const RentContract contract{.id = newId(),
                              .companyId = q(member.companies[0]),
                              .partnerName = "Agim Krasniqi",
                              .monthlyRent = 450,
                              .startsOn = QDate(2024, 3, 1)};
  Json row = codec.toRow(contract);
  row["heating"] = "central";
  row["floor"] = 2;

  try {
    waitFor(client->upsert("rent_contracts", row));
    FAIL() << "a row with unknown columns was accepted";
  } catch (const RestError& error) {
    EXPECT_EQ(error.status(), 400);
    EXPECT_EQ(error.code(), "PGRST204");
    // The row has two unknown columns, but the refusal names only "heating".
    EXPECT_EQ(error.message(), "Could not find the 'heating' column of 'rent_contracts' in the schema cache");
  }

  QStringList log;
  capturedLog = &log;
  auto previous = qInstallMessageHandler(captureMessage);
  // Exceptions are caught here so that the lines below always run; otherwise the handler would
  // stay installed with a pointer to a list that is gone.
  try {
    waitFor(upsertTolerant(client, "rent_contracts", row));
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  qInstallMessageHandler(previous);
  capturedLog = nullptr;

  // Exact comparison: one line per dropped column, in this order, and no other message.
  EXPECT_EQ(log, (QStringList{
                     R"(vantorel.data: Table "rent_contracts" has no column "heating"; the row is written without it)",
                     R"(vantorel.data: Table "rent_contracts" has no column "floor"; the row is written without it)",
                 }));
  RestQuery query("rent_contracts");
  query.eq("id", contract.id);
  const Json rows = waitFor(client->select(query)).toJson();
  ASSERT_EQ(rows.size(), 1u);
  // Decoding gives back the whole contract, so dropping the two columns cost none of the known
  // fields.
  EXPECT_EQ(codec.fromRow(rows[0]), contract);
}

}  // namespace
}  // namespace vt::test
