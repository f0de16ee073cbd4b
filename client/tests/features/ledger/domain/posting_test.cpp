/*
 * Pins the entries that Posting builds from payslips, fixed assets, rent contracts and bank
 * statement lines: accounts, sides, texts, dates and identifiers. The helpers at the top create
 * one typical record of each kind, and a test changes only the values it is about. expectEntries
 * compares finished entries with the expected lines and checks what they all share. Identifiers
 * come from the record and, where it recurs, its month, so posting a record again leads to the
 * same entry.
 */
#include "features/ledger/domain/posting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace vt {

// Readable failures: gtest finds it by argument-dependent lookup.
static void PrintTo(const JournalLine& line, std::ostream* out) {
  *out << line.account.toStdString() << " Dr " << line.debit << " Cr " << line.credit << " \""
       << line.description.toStdString() << "\" " << line.partnerId.value_or(QStringLiteral("-")).toStdString();
}

namespace {

// The description and partner are optional here, but the comparison covers them too: a line that
// carries an unexpected text or partner fails.
JournalLine line(const char* account, double debit, double credit, const char* description = "",
                 std::optional<QString> partnerId = std::nullopt) {
  return JournalLine{QString::fromUtf8(account), debit, credit, QString::fromUtf8(description), std::move(partnerId)};
}

// gross 600.00: pensions 30.00 each, tax 34.80, net 535.20.
Payslip payslip(const char* employeeId, double gross = 600, double tax = 34.8) {
  // The pension stays at 30 whatever gross is passed. For a gross of 400.10 and tax of 20.05 the
  // net is therefore 350.05.
  const double pension = 30;
  return Payslip{.id = QStringLiteral("ps-%1-2025-3").arg(QString::fromUtf8(employeeId)),
                 .companyId = QStringLiteral("c1"),
                 .employeeId = QString::fromUtf8(employeeId),
                 .year = 2025,
                 .month = 3,
                 .gross = gross,
                 .pensionEmployee = pension,
                 .pensionEmployer = pension,
                 .incomeTax = tax,
                 .net = gross - pension - tax};
}

// The cost is fixed at 900, so the accumulated amount alone decides how much book value is left:
// 600 leaves 300.
FixedAsset asset(double accumulated = 0, const char* plate = "") {
  return FixedAsset{.id = QStringLiteral("A1"),
                    .companyId = QStringLiteral("c1"),
                    .name = QStringLiteral("Veturë"),
                    .purchaseDate = QDate(2025, 1, 15),
                    .cost = 900,
                    .usefulLifeYears = 5,
                    .account = QStringLiteral("0300"),
                    .accumulated = accumulated,
                    .plate = QString::fromUtf8(plate)};
}

// Only the description and the withholding vary. The landlord's identifier is expected on the 2000
// line alone, while the name also appears on the expense line.
RentContract rent(bool withholds, const char* description = "Zyra në qendër") {
  return RentContract{.id = QStringLiteral("r1"),
                      .companyId = QStringLiteral("c1"),
                      .partnerId = QStringLiteral("p9"),
                      .partnerName = QStringLiteral("Besim Krasniqi"),
                      .monthlyRent = 300,
                      .startsOn = QDate(2024, 1, 1),
                      .description = QString::fromUtf8(description),
                      .withholds = withholds};
}

// The sign of the amount gives the direction: negative for money out, positive for money in.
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

// Its ledger account 1100 is the bank side of each statement line posted below.
const BankAccount kBank{.id = QStringLiteral("b1"), .ledgerAccount = QStringLiteral("1100")};

// Holds an entry that is already built. Posting therefore runs while the list of cases is being
// made, and an exception there ends the test before any case is compared.
struct EntryCase {
  const char* name;
  JournalEntry entry;
  QList<JournalLine> lines;
  const char* description;
};

void expectEntries(std::initializer_list<EntryCase> cases) {
  for (const EntryCase& c : cases) {
    EXPECT_EQ(c.entry.lines, c.lines) << c.name;
    EXPECT_EQ(c.entry.description, QString::fromUtf8(c.description)) << c.name;
    EXPECT_EQ(c.entry.companyId, QStringLiteral("c1")) << c.name;
    // Posting assigns no journal number, so the field stays at 0.
    EXPECT_EQ(c.entry.number, 0) << c.name;
    // Also guards the expected lines themselves: a case whose lines do not add up cannot pass.
    EXPECT_TRUE(c.entry.isBalanced()) << c.name;
  }
}

}  // namespace

TEST(PostingPayroll, MonthsPayslipsPostExpensesAgainstWhatIsOwed) {
  // Only two purposes are remapped. The employer's contribution, the tax and the pension lines
  // must stay on 5210, 2210 and 2220.
  const AccountMapping mapped = AccountMapping()
                                    .set(AccountPurpose::salaryExpense, QStringLiteral("5201"))
                                    .set(AccountPurpose::payrollLiability, QStringLiteral("2201"));
  // For one payslip the debits are 600 + 30 and the credits 535.20 + 34.80 + 60, both 630. The 60
  // on 2220 joins the employee's and the employer's pension. With three payslips the nets 535.20,
  // 535.20 and 350.05 add up to 1420.45.
  expectEntries({
      {"one payslip",
       Posting::forPayroll({payslip("e1")}, QStringLiteral("c1")),
       {line("5200", 600, 0, "Pagat bruto"), line("5210", 30, 0, "Kontributi i punëdhënësit"),
        line("2200", 0, 535.2, "Neto për pagesë"), line("2210", 0, 34.8, "Tatimi në paga"),
        line("2220", 0, 60, "Trusti 5 % + 5 %")},
       "Pagat 03/2025"},
      {"three payslips summed, mapped accounts",
       Posting::forPayroll({payslip("e1"), payslip("e2"), payslip("e3", 400.1, 20.05)}, QStringLiteral("c1"), mapped),
       {line("5201", 1600.1, 0, "Pagat bruto"), line("5210", 90, 0, "Kontributi i punëdhënësit"),
        line("2201", 0, 1420.45, "Neto për pagesë"), line("2210", 0, 89.65, "Tatimi në paga"),
        line("2220", 0, 180, "Trusti 5 % + 5 %")},
       "Pagat 03/2025"},
  });

  // One entry covers the whole month, so its source identifier is the period and not a payslip.
  // The month has no leading zero in identifiers, though the description writes 03/2025. The date
  // is the last day of the month.
  const JournalEntry entry = Posting::forPayroll({payslip("e1")}, QStringLiteral("c1"));
  EXPECT_EQ(entry.id, QStringLiteral("je-pay-2025-3-c1"));
  EXPECT_EQ(entry.date, QDate(2025, 3, 31));
  EXPECT_EQ(entry.source, JournalSource::payroll);
  EXPECT_EQ(entry.sourceId, QStringLiteral("2025-3"));
}

// Each gross of 600.125 is rounded to 600.13 before the sum, which gives 1200.26. Rounding only
// the sum would give 1200.25.
TEST(PostingPayroll, SalariesWithFractionsOfACentStillBalance) {
  // The payroll works each net out from the gross in cents.
  const Employee employee{
      .id = QStringLiteral("e1"), .companyId = QStringLiteral("c1"), .grossSalary = 600.125, .isPrimaryEmployer = true};
  Employee other = employee;
  other.id = QStringLiteral("e2");
  const JournalEntry entry = Posting::forPayroll({Payslip::compute(employee, QStringLiteral("ps-e1-2025-3"), 3, 2025),
                                                  Payslip::compute(other, QStringLiteral("ps-e2-2025-3"), 3, 2025)},
                                                 QStringLiteral("c1"));
  EXPECT_EQ(entry.lines.first().debit, 1200.26);
  EXPECT_TRUE(entry.isBalanced());
}

// The year and month are taken from the payslips, so an empty list leaves nothing to build the
// identifier and date from.
TEST(PostingPayroll, AnEmptyMonthIsRefused) {
  EXPECT_THROW(Posting::forPayroll({}, QStringLiteral("c1")), std::invalid_argument);
}

// A disposal takes the full cost of 900 off the asset's account. The accumulated part is debited
// to 0900 and what remains to 5900, for example 600 and 300. A part that is zero gets no line, so
// a fully depreciated asset has no 5900 line and a new one no 0900 line.
TEST(PostingAssets, DepreciationAndDisposal) {
  // 900 over five years: 15.00 a month.
  expectEntries({
      {"a month's depreciation",
       Posting::forDepreciation(asset(), QDate(2025, 3, 9)),
       {line("5800", 15, 0), line("0900", 0, 15)},
       "Zhvlerësimi Veturë 03/2025"},
      {"sold fully depreciated",
       Posting::forDisposal(asset(900), QDate(2025, 6, 2)),
       {line("0900", 900, 0, "Zhvlerësimi i akumuluar"), line("0300", 0, 900, "Veturë")},
       "Shitja e asetit Veturë"},
      {"sold part depreciated",
       Posting::forDisposal(asset(600, "01-123-AB"), QDate(2025, 6, 2)),
       {line("0900", 600, 0, "Zhvlerësimi i akumuluar"), line("5900", 300, 0, "Vlera kontabël e asetit të shitur"),
        line("0300", 0, 900, "Veturë · 01-123-AB")},
       "Shitja e asetit Veturë · 01-123-AB"},
      {"sold before any depreciation",
       Posting::forDisposal(asset(0), QDate(2025, 6, 2)),
       {line("5900", 900, 0, "Vlera kontabël e asetit të shitur"), line("0300", 0, 900, "Veturë")},
       "Shitja e asetit Veturë"},
  });

  // Any day of the month will do: 9 March is booked on 31 March, and the identifier holds only the
  // year and month.
  const JournalEntry depreciation = Posting::forDepreciation(asset(), QDate(2025, 3, 9));
  EXPECT_EQ(depreciation.id, QStringLiteral("je-dep-A1-2025-3"));
  EXPECT_EQ(depreciation.date, QDate(2025, 3, 31));
  EXPECT_EQ(depreciation.source, JournalSource::depreciation);
  EXPECT_EQ(depreciation.sourceId, QStringLiteral("A1"));
  // December 2024 lies before the purchase on 15 January 2025, so the charge is zero. Unlike a
  // disposal, depreciation keeps its two lines even then.
  EXPECT_EQ(Posting::forDepreciation(asset(), QDate(2024, 12, 1)).lines,
            (QList<JournalLine>{line("5800", 0, 0), line("0900", 0, 0)}));

  // A disposal keeps its actual date and has no period in its identifier, so an asset has one
  // disposal entry at most. It shares the depreciation source, which means the source alone does
  // not tell the two kinds of entry apart.
  const JournalEntry disposal = Posting::forDisposal(asset(600), QDate(2025, 6, 2));
  EXPECT_EQ(disposal.id, QStringLiteral("je-disp-A1"));
  EXPECT_EQ(disposal.date, QDate(2025, 6, 2));
  EXPECT_EQ(disposal.source, JournalSource::depreciation);
  EXPECT_EQ(disposal.sourceId, QStringLiteral("A1"));
}

TEST(PostingRent, MonthsRentWithAndWithoutWithholding) {
  // Of a rent of 300, 9 % is 27, which is owed on 2500, and the landlord is owed the remaining
  // 273. The expense stays at the full 300 either way.
  expectEntries({
      {"no withholding",
       Posting::forRent(rent(false), QDate(2025, 2, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2000", 0, 300, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Zyra në qendër 02/2025"},
      {"9 % withheld",
       Posting::forRent(rent(true), QDate(2025, 2, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2500", 0, 27, "Tatimi në burim 9 %"),
        line("2000", 0, 273, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Zyra në qendër 02/2025"},
      {"no description: the landlord's name",
       Posting::forRent(rent(false, ""), QDate(2025, 11, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2000", 0, 300, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Besim Krasniqi 11/2025"},
  });

  // The given day only selects the month: 1 February 2025 becomes 28 February, the last day of
  // that month.
  const JournalEntry entry = Posting::forRent(rent(true), QDate(2025, 2, 1));
  EXPECT_EQ(entry.id, QStringLiteral("je-rent-r1-2025-2"));
  EXPECT_EQ(entry.date, QDate(2025, 2, 28));
  EXPECT_EQ(entry.source, JournalSource::rent);
  EXPECT_EQ(entry.sourceId, QStringLiteral("r1"));
}

TEST(PostingBank, StatementLineAgainstItsMatchedAccount) {
  // Amounts are posted without their sign, and the direction decides the sides. Money out debits
  // the matched account and credits the bank; money in does the reverse.
  expectEntries({
      {"money out",
       Posting::forBankLine(statementLine(-120, "5950"), kBank),
       {line("5950", 120, 0), line("1100", 0, 120)},
       "Qiraja e serverit"},
      {"money in, described by the counterparty",
       Posting::forBankLine(statementLine(200, "1200", ""), kBank),
       {line("1100", 200, 0), line("1200", 0, 200)},
       "Hostimi SH.P.K."},
  });

  // Unlike the monthly entries, a bank line keeps the date of the statement. Its source is
  // payment, although a statement source exists as well.
  const JournalEntry entry = Posting::forBankLine(statementLine(-120, "5950"), kBank);
  EXPECT_EQ(entry.id, QStringLiteral("je-bank-t1"));
  EXPECT_EQ(entry.date, QDate(2025, 3, 5));
  EXPECT_EQ(entry.source, JournalSource::payment);
  EXPECT_EQ(entry.sourceId, QStringLiteral("t1"));

  BankTransaction unmatched = statementLine(-120, "");
  // The helper fills in a matched account on every call, so it has to be reset to get a line that
  // has none. Without it there is no second account to post against, and the line is refused.
  unmatched.matchedAccount.reset();
  EXPECT_THROW(Posting::forBankLine(unmatched, kBank), std::invalid_argument);
}

// The second posting of each pair changes something that must not matter: another payslip, a later
// day, a higher accumulated amount, a raised rent or a different matched account. If any of these
// altered the identifier, a corrected record would be added beside its old entry instead of taking
// its place.
TEST(Posting, PostingARecordAgainGivesTheSameIdentifier) {
  RentContract raised = rent(true);
  raised.monthlyRent = 350;
  FixedAsset later = asset(600);
  const struct {
    const char* name;
    JournalEntry first;
    JournalEntry again;
  } cases[] = {
      {"payroll month", Posting::forPayroll({payslip("e1")}, QStringLiteral("c1")),
       Posting::forPayroll({payslip("e1"), payslip("e2")}, QStringLiteral("c1"))},
      {"depreciation month", Posting::forDepreciation(asset(), QDate(2025, 3, 1)),
       Posting::forDepreciation(asset(), QDate(2025, 3, 31))},
      {"disposal", Posting::forDisposal(asset(300), QDate(2025, 6, 2)), Posting::forDisposal(later, QDate(2025, 7, 1))},
      {"rent month", Posting::forRent(rent(true), QDate(2025, 2, 1)), Posting::forRent(raised, QDate(2025, 2, 15))},
      {"bank line", Posting::forBankLine(statementLine(-120, "5950"), kBank),
       Posting::forBankLine(statementLine(-120, "5960"), kBank)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.again.id, c.first.id) << c.name;
  // The opposite check: the same contract in another month must get its own identifier, or March's
  // rent would take the place of February's.
  EXPECT_NE(Posting::forRent(rent(true), QDate(2025, 3, 1)).id, Posting::forRent(rent(true), QDate(2025, 2, 1)).id);
}

}  // namespace vt
