/*
 * Turns bank accounts, statement lines and cash movements into database rows and back, and pins
 * what a row may leave out. A value goes through toRow and fromRow and must come out equal;
 * hand-written rows then show which columns have defaults and which are required. A row lacking a
 * required column, or holding one that cannot be read, throws std::invalid_argument instead of
 * yielding a half-filled value.
 */
#include <gtest/gtest.h>

#include "features/bank/data/bank_codecs.h"

namespace vt {

TEST(BankAccountCodec, RoundTripsAndReadsMissingColumnsAsDefaults) {
  const BankAccountCodec codec;
  const BankAccount till{.id = QStringLiteral("b2"),
                         .companyId = QStringLiteral("c1"),
                         .name = QStringLiteral("Arka"),
                         .bankName = QStringLiteral("—"),
                         .iban = QStringLiteral("XK05 1212"),
                         .isCash = true,
                         .ledgerAccount = QStringLiteral("1000"),
                         .openingBalance = 250.75};
  const Json row = codec.toRow(till);
  // The dumped text is compared, so the order of the columns counts as well as their names and
  // values.
  EXPECT_EQ(row.dump(),
            R"({"id":"b2","company_id":"c1","name":"Arka","bank_name":"—","iban":"XK05 1212","is_cash":true,)"
            R"("ledger_account":"1000","opening_balance":250.75})");
  EXPECT_EQ(codec.fromRow(row), till);
  EXPECT_EQ(codec.table(), QStringLiteral("bank_accounts"));
  EXPECT_EQ(codec.id(till), QStringLiteral("b2"));
  EXPECT_EQ(codec.companyId(till), QStringLiteral("c1"));

  // A null column (bank_name) and an absent one (iban) both leave the field at its default, and
  // the whole number 100 is read as a double balance.
  const BankAccount bare = codec.fromRow(Json{{"id", "b1"}, {"company_id", "c1"}, {"name", "Raiffeisen"},
                                              {"bank_name", nullptr}, {"opening_balance", 100}});
  EXPECT_EQ(bare, (BankAccount{.id = QStringLiteral("b1"),
                               .companyId = QStringLiteral("c1"),
                               .name = QStringLiteral("Raiffeisen"),
                               .openingBalance = 100}));
  EXPECT_FALSE(bare.isCash);
  // 1100 is the default of BankAccount itself: the value compared above names no ledger account
  // either.
  EXPECT_EQ(bare.ledgerAccount, QStringLiteral("1100"));
}

TEST(BankTransactionCodec, RoundTripsLinksAsNullsOrTexts) {
  const BankTransactionCodec codec;
  const BankTransaction matched{.id = QStringLiteral("t1"),
                                .companyId = QStringLiteral("c1"),
                                .bankAccountId = QStringLiteral("b1"),
                                .date = QDate(2025, 3, 4),
                                .amount = -120.5,
                                .description = QStringLiteral("Qiraja"),
                                .counterparty = QStringLiteral("Arben"),
                                .reference = QStringLiteral("R-7"),
                                .matchedAccount = QStringLiteral("5300"),
                                .journalEntryId = QStringLiteral("je-bank-t1")};
  const Json row = codec.toRow(matched);
  EXPECT_EQ(row["date"], "2025-03-04");
  // A link that is not set is still written, as a null, not left out of the row.
  EXPECT_TRUE(row["matched_invoice_id"].is_null());
  EXPECT_EQ(row["matched_account"], "5300");
  EXPECT_EQ(codec.fromRow(row), matched);

  const BankTransaction bare = codec.fromRow(
      Json{{"id", "t2"}, {"company_id", "c1"}, {"bank_account_id", "b1"}, {"date", "2025-03-05"}, {"amount", 40}});
  EXPECT_EQ(bare.amount, 40.0);
  EXPECT_EQ(bare.description, QString());
  EXPECT_FALSE(bare.isMatched());
  EXPECT_FALSE(bare.journalEntryId);
}

TEST(BankCodecs, RowsWithoutTheirKeysOrDateCannotBeRead) {
  const Json account{{"id", "b1"}, {"company_id", "c1"}, {"name", "Bank"}};
  const Json line{{"id", "t1"}, {"company_id", "c1"}, {"bank_account_id", "b1"}, {"date", "2025-03-04"}};
  for (const char* key : {"id", "company_id", "name"}) {
    Json broken = account;
    broken[key] = nullptr;
    EXPECT_THROW(BankAccountCodec().fromRow(broken), std::invalid_argument) << key;
    broken[key] = 7;
    EXPECT_THROW(BankAccountCodec().fromRow(broken), std::invalid_argument) << key;
  }
  for (const char* key : {"id", "company_id", "bank_account_id", "date"}) {
    Json broken = line;
    broken.erase(key);
    EXPECT_THROW(BankTransactionCodec().fromRow(broken), std::invalid_argument) << key;
  }
  Json badDate = line;
  // The statement reader takes a date in this form, but a stored row must hold it as 2025-03-04.
  badDate["date"] = "04.03.2025";
  EXPECT_THROW(BankTransactionCodec().fromRow(badDate), std::invalid_argument);
  EXPECT_THROW(CashMovementCodec().fromRow(Json{{"id", "m1"}, {"company_id", "c1"}}), std::invalid_argument);
}

TEST(CashMovementCodec, KeepsWholeCentsAndNeverWritesCreatedAt) {
  const CashMovementCodec codec;
  const CashMovement out{.id = QStringLiteral("m1"),
                         .companyId = QStringLiteral("c1"),
                         .date = QDate(2025, 1, 31),
                         .kind = QStringLiteral("out"),
                         .amount = 12345,
                         .description = QStringLiteral("Blerje"),
                         .cashier = QStringLiteral("Drita"),
                         .createdAt = QDateTime(QDate(2025, 1, 31), QTime(9, 15))};
  const Json row = codec.toRow(out);
  EXPECT_FALSE(row.contains("created_at"));
  EXPECT_TRUE(row["amount"].is_number_integer());
  CashMovement expected = out;
  // The row carries no creation time, so the movement read back equals the original only once that
  // field is emptied.
  expected.createdAt.reset();
  EXPECT_EQ(codec.fromRow(row), expected);

  Json stored = row;
  stored["created_at"] = "2025-01-31T08:15:00.000Z";
  // The stored time is UTC and is read into local time: 08:15Z is 09:15 in a zone one hour ahead.
  EXPECT_EQ(codec.fromRow(stored).createdAt, QDateTime(QDate(2025, 1, 31), QTime(8, 15), Qt::UTC).toLocalTime());

  struct Case {
    Json amount;
    qint64 cents;
  };
  // Cents are cut towards zero, not rounded: 12.9 gives 12 and -3.7 gives -3. A null amount counts
  // as 0.
  const Case cases[] = {{12.9, 12}, {-3.7, -3}, {nullptr, 0}, {500, 500}};
  for (const Case& c : cases) {
    const CashMovement read = codec.fromRow(Json{{"id", "m2"}, {"company_id", "c1"}, {"date", "2025-02-01"},
                                                 {"amount", c.amount}});
    EXPECT_EQ(read.amount, c.cents) << c.amount.dump();
    // These rows name no kind, and such a movement reads as a deposit.
    EXPECT_TRUE(read.isIn());
  }
  // 1e30 lies beyond what a qint64 can hold (about 9.2e18), so it is refused rather than
  // converted.
  EXPECT_THROW(codec.fromRow(Json{{"id", "m3"}, {"company_id", "c1"}, {"date", "2025-02-01"}, {"amount", 1e30}}),
               std::invalid_argument);
}

}  // namespace vt
