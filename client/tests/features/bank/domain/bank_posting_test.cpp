/*
 * Checks the journal entry built from a matched statement line: the sign of the amount decides
 * which account is debited, and the line alone decides the entry's identifier, date and source.
 */
#include "features/bank/domain/bank_posting.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/journal_lines.h"

namespace vt {

namespace {

BankTransaction statementLine(double amount, const char* matched, const char* description = "Qiraja e serverit") {
  return BankTransaction{.id = QStringLiteral("t1"),
                         .companyId = QStringLiteral("c1"),
                         .bankAccountId = QStringLiteral("b1"),
                         .date = QDate(2025, 3, 5),
                         .amount = amount,
                         .description = QString::fromUtf8(description),
                         .counterparty = QStringLiteral("Hostimi SH.P.K."),
                         .matchedAccount = QString::fromUtf8(matched)};
}

const BankAccount kBank{.id = QStringLiteral("b1"), .ledgerAccount = QStringLiteral("1100")};

}  // namespace

TEST(PostingBank, StatementLineAgainstItsMatchedAccount) {
  // The entry's amounts are positive whatever the sign: -120 debits 5950 and credits the bank's
  // 1100 with 120, while 200 debits 1100. An empty description falls back to the counterparty.
  expectEntries({
      {"money out",
       posting::forBankLine(statementLine(-120, "5950"), kBank),
       {line("5950", 120, 0), line("1100", 0, 120)},
       "Qiraja e serverit"},
      {"money in, described by the counterparty",
       posting::forBankLine(statementLine(200, "1200", ""), kBank),
       {line("1100", 200, 0), line("1200", 0, 200)},
       "Hostimi SH.P.K."},
  });

  const JournalEntry entry = posting::forBankLine(statementLine(-120, "5950"), kBank);
  EXPECT_EQ(entry.id, QStringLiteral("je-bank-t1"));
  EXPECT_EQ(entry.date, QDate(2025, 3, 5));
  EXPECT_EQ(entry.source, JournalSource::payment);
  EXPECT_EQ(entry.sourceId, QStringLiteral("t1"));

  BankTransaction unmatched = statementLine(-120, "");
  // An empty text would still count as a matched account in the optional; only the reset makes the
  // line unmatched.
  unmatched.matchedAccount.reset();
  EXPECT_THROW(posting::forBankLine(unmatched, kBank), std::invalid_argument);
}

TEST(PostingBank, PostingALineAgainGivesTheSameIdentifier) {
  // Only the matched account differs, and the identifier does not depend on it: both give
  // je-bank-t1.
  EXPECT_EQ(posting::forBankLine(statementLine(-120, "5960"), kBank).id,
            posting::forBankLine(statementLine(-120, "5950"), kBank).id);
}

}  // namespace vt
