/*
 * Checks that amounts reach the ledger only as finite numbers in whole cents. The rounding
 * function is tested first, then six posting rules are held to the same demands. Each rule is
 * wrapped as a function of one amount, so a single loop can feed them all the same fractional and
 * broken values.
 */
#include "features/ledger/domain/posted_amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "features/assets/domain/asset_posting.h"
#include "features/bank/domain/bank_posting.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/payroll/domain/payroll_posting.h"
#include "features/rent/domain/rent_posting.h"
#include "support/journal_lines.h"

namespace vt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(PostedAmount, RoundsToCentsAndRefusesWhatIsNoNumber) {
  EXPECT_DOUBLE_EQ(posting::postedAmount(99.999), 100.0);
  // A half cent rounds away from zero. 0.125 is exact in binary, so this is a true tie.
  EXPECT_DOUBLE_EQ(posting::postedAmount(-0.125), -0.13);
  for (double broken : {kNaN, kInfinity, -kInfinity}) EXPECT_THROW(posting::postedAmount(broken), std::invalid_argument);
}

// Every rule rounds what it posts to cents and refuses a record whose amount
// is not a finite number.
TEST(PostedAmount, EveryRulePostsWholeCentsAndNoBrokenAmount) {
  const QDate day(2025, 3, 10);
  // With a quantity of 1 and an exempt rate, the unit price is the invoice's whole amount.
  const auto invoice = [&day](double unitPrice) {
    return Invoice{.id = QStringLiteral("i1"),
                   .companyId = QStringLiteral("c1"),
                   .date = day,
                   .status = InvoiceStatus::issued,
                   .lines = {InvoiceLine{.quantity = 1, .unitPrice = unitPrice, .vatRate = VatRate::exempt}}};
  };
  // The invoice stays at a valid 10, so a refusal can only come from the payment's own amount.
  const auto payment = [&](double amount) {
    return posting::forPayment(invoice(10), Payment{.id = QStringLiteral("p1"), .date = day, .amount = amount});
  };
  // The varied amount is the accumulated depreciation, not the cost. 11000 less 7333.33333 leaves
  // 3666.66667; rounded, the two parts are 7333.33 and 3666.67 and still add up to 11000.
  const auto disposal = [&day](double accumulated) {
    return posting::forDisposal(FixedAsset{.id = QStringLiteral("a1"),
                                           .companyId = QStringLiteral("c1"),
                                           .cost = 11000,
                                           .account = QStringLiteral("0400"),
                                           .accumulated = accumulated},
                                day);
  };
  const auto rent = [&day](double monthly) {
    return posting::forRent(RentContract{.id = QStringLiteral("r1"), .companyId = QStringLiteral("c1"),
                                         .monthlyRent = monthly},
                            day);
  };
  const auto bank = [&day](double amount) {
    return posting::forBankLine(BankTransaction{.id = QStringLiteral("t1"),
                                                .companyId = QStringLiteral("c1"),
                                                .date = day,
                                                .amount = amount,
                                                .matchedAccount = QStringLiteral("5950")},
                                BankAccount{});
  };
  // Net equals gross and no deductions are set, so both sides of the entry carry the same amount.
  const auto payroll = [](double gross) {
    return posting::forPayroll({Payslip{.year = 2025, .month = 3, .gross = gross, .net = gross}}, QStringLiteral("c1"));
  };
  // The lambdas all have different types; std::function gives them one signature so they fit in
  // one array.
  struct Rule {
    const char* name;
    std::function<JournalEntry(double)> post;
  };
  // forInvoice is the one rule here whose result must be dereferenced to reach the entry.
  const Rule rules[] = {
      {"invoice", [&invoice](double amount) { return *posting::forInvoice(invoice(amount)); }},
      {"payment", payment},
      {"disposal", disposal},
      {"rent", rent},
      {"bank line", bank},
      {"payroll", payroll},
  };
  for (const Rule& rule : rules) {
    const JournalEntry entry = rule.post(7333.33333);
    for (const JournalLine& each : entry.lines) {
      // An amount in whole cents is a whole number once multiplied by 100; an unrounded 7333.33333
      // would give 733333.333. The tolerant comparison allows for the binary error of the
      // multiplication.
      EXPECT_DOUBLE_EQ(each.debit * 100, std::round(each.debit * 100)) << rule.name;
      EXPECT_DOUBLE_EQ(each.credit * 100, std::round(each.credit * 100)) << rule.name;
    }
    EXPECT_TRUE(entry.isBalanced()) << rule.name;
    // The rest of the record is valid, so one broken amount must be enough to refuse it.
    for (double broken : {kNaN, kInfinity}) EXPECT_THROW(rule.post(broken), std::invalid_argument) << rule.name;
  }
}

}  // namespace
}  // namespace vt
