// The payroll, fixed-asset, rent and bank rules of Posting; the invoice and
// payment rules are in posting_invoice.cpp.

#include "features/ledger/domain/posting.h"

#include <stdexcept>

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// The rules below that take no mapping post to these codes, so a company's own mapping does not
// change them.
const QString kDepreciationExpense = QStringLiteral("5800");
const QString kAccumulatedDepreciation = QStringLiteral("0900");
const QString kDisposedBookValue = QStringLiteral("5900");
const QString kWithholding = QStringLiteral("2500");
const QString kPayables = QStringLiteral("2000");

// Identifiers carry the numbers without leading zeros: "2025-3". Built by
// concatenation, since a record identifier may itself contain "%1".
QString yearMonth(int year, int month) { return QString::number(year) + u'-' + QString::number(month); }

// Descriptions carry the month as "03/2025".
QString monthText(int year, int month) {
  // Each arg call fills the lowest place marker left, so the month must come before the year.
  // Width 2 and the '0' fill turn month 3 into "03".
  return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

}  // namespace

// Sums the payslips into one entry of five lines. It balances when each payslip's gross equals its
// net, tax and employee contribution together; this is not checked here. Gross 1000, employer 50,
// employee 50, tax 80 and net 870 give debits of 1000 + 50 and credits of 870 + 80 + 100, both
// 1050.
JournalEntry Posting::forPayroll(const QList<Payslip>& payslips, const QString& companyId, const AccountMapping& map) {
  // Comes before first(), which needs a list that is not empty.
  if (payslips.isEmpty()) throw std::invalid_argument("a payroll entry needs at least one payslip");
  // The other payslips are not compared with the first, so the caller must pass those of a single
  // month.
  const int year = payslips.first().year;
  const int month = payslips.first().month;

  // A payslip's net is worked out from its gross in cents, so the gross is
  // taken in cents too; otherwise a salary stored with fractions of a cent
  // leaves the entry a cent out.
  double gross = 0.0;
  double employer = 0.0;
  double employee = 0.0;
  double tax = 0.0;
  double net = 0.0;
  for (const Payslip& payslip : payslips) {
    // Gross and bonus are added before rounding: 500.004 + 0.004 gives 500.01, where rounding each
    // alone would give 500.00. The outer rounding keeps the running sum free of binary remainders.
    gross = cents(gross + cents(payslip.gross + payslip.bonus));
    employer = cents(employer + payslip.pensionEmployer);
    employee = cents(employee + payslip.pensionEmployee);
    tax = cents(tax + payslip.incomeTax);
    net = cents(net + payslip.net);
  }

  return JournalEntry{
      .id = QStringLiteral("je-pay-") + yearMonth(year, month) + u'-' + companyId,
      .companyId = companyId,
      .date = endOfMonth(QDate(year, month, 1)),
      .description = QStringLiteral("Pagat ") + monthText(year, month),
      .lines =
          {
              debitLine(map.of(AccountPurpose::salaryExpense), gross, QStringLiteral("Pagat bruto")),
              debitLine(map.of(AccountPurpose::contributionExpense), employer,
                        QStringLiteral("Kontributi i punëdhënësit")),
              creditLine(map.of(AccountPurpose::payrollLiability), net, QStringLiteral("Neto për pagesë")),
              creditLine(map.of(AccountPurpose::payrollTax), tax, QStringLiteral("Tatimi në paga")),
              creditLine(map.of(AccountPurpose::contributions), cents(employee + employer),
                         QStringLiteral("Trusti 5 % + 5 %")),
          },
      .source = JournalSource::payroll,
      .sourceId = yearMonth(year, month),
      .number = 0,
  };
}

// The amount comes from the asset's own schedule and goes unchanged on both lines, so the entry
// balances whatever it is.
JournalEntry Posting::forDepreciation(const FixedAsset& asset, const QDate& month) {
  const double amount = asset.amountFor(month);
  return JournalEntry{
      .id = QStringLiteral("je-dep-") + asset.id + u'-' + yearMonth(month.year(), month.month()),
      .companyId = asset.companyId,
      .date = endOfMonth(month),
      .description = QStringLiteral("Zhvlerësimi ") + asset.name + u' ' + monthText(month.year(), month.month()),
      .lines = {debitLine(kDepreciationExpense, amount), creditLine(kAccumulatedDepreciation, amount)},
      .source = JournalSource::depreciation,
      .sourceId = asset.id,
      .number = 0,
  };
}

// Clears both accounts that carry the asset. With cost 1000 and accumulated depreciation 600, it
// debits 600 to 0900 and the remaining book value of 400 to 5900, and credits 1000 to the asset's
// account.
JournalEntry Posting::forDisposal(const FixedAsset& asset, const QDate& date) {
  const double accumulated = asset.accumulated;
  const double bookValue = cents(asset.cost - accumulated);
  QList<JournalLine> lines;
  // An asset with no depreciation yet has nothing to clear, so the line is left out.
  if (accumulated > 0) {
    lines.append(debitLine(kAccumulatedDepreciation, accumulated, QStringLiteral("Zhvlerësimi i akumuluar")));
  }
  // A fully depreciated asset has a book value of 0 and needs no expense line.
  if (bookValue > 0) {
    lines.append(debitLine(kDisposedBookValue, bookValue, QStringLiteral("Vlera kontabël e asetit të shitur")));
  }
  // Credited at full cost, not book value, because the asset's account holds the cost while the
  // depreciation stands on its own account.
  lines.append(creditLine(asset.account, asset.cost, asset.title()));
  return JournalEntry{
      .id = QStringLiteral("je-disp-") + asset.id,
      .companyId = asset.companyId,
      .date = date,
      .description = QStringLiteral("Shitja e asetit ") + asset.title(),
      .lines = std::move(lines),
      .source = JournalSource::depreciation,
      .sourceId = asset.id,
      .number = 0,
  };
}

// Splits one month's rent between the landlord and the tax withheld. A rent of 500 with 45
// withheld debits 500 to the contract's account and credits 45 to 2500 and 455 to 2000.
JournalEntry Posting::forRent(const RentContract& contract, const QDate& month) {
  const double rent = contract.monthlyRent;
  const double withheld = contract.withholding();
  // A landlord without a partner record has the empty partner identifier.
  const std::optional<QString> partner =
      contract.partnerId.isEmpty() ? std::nullopt : std::optional<QString>(contract.partnerId);

  QList<JournalLine> lines;
  lines.append(debitLine(contract.account, rent, contract.partnerName));
  if (withheld > 0) lines.append(creditLine(kWithholding, withheld, QStringLiteral("Tatimi në burim 9 %")));
  // The landlord is owed only what is left after withholding. This is the one line with the
  // partner's identifier, so the debt can be traced to him.
  lines.append(creditLine(kPayables, cents(rent - withheld), contract.partnerName, partner));

  const QString what = contract.description.isEmpty() ? contract.partnerName : contract.description;
  return JournalEntry{
      .id = QStringLiteral("je-rent-") + contract.id + u'-' + yearMonth(month.year(), month.month()),
      .companyId = contract.companyId,
      .date = endOfMonth(month),
      .description = QStringLiteral("Qiraja ") + what + u' ' + monthText(month.year(), month.month()),
      .lines = std::move(lines),
      .source = JournalSource::rent,
      .sourceId = contract.id,
      .number = 0,
  };
}

JournalEntry Posting::forBankLine(const BankTransaction& line, const BankAccount& bankAccount) {
  // Must come before the dereference of matchedAccount below.
  if (!line.matchedAccount) throw std::invalid_argument("only a statement line matched to an account posts");
  const QString& bank = bankAccount.ledgerAccount;
  const QString& matched = *line.matchedAccount;
  const double amount = line.amount;
  // The sign picks the sides, and the lines themselves never carry a negative amount: 100 received
  // debits the bank and credits the matched account, while -40 debits the matched account 40 and
  // credits the bank 40. Zero counts as received.
  const QList<JournalLine> lines = amount >= 0
                                       ? QList<JournalLine>{debitLine(bank, amount), creditLine(matched, amount)}
                                       : QList<JournalLine>{debitLine(matched, -amount), creditLine(bank, -amount)};
  return JournalEntry{
      .id = QStringLiteral("je-bank-") + line.id,
      .companyId = line.companyId,
      .date = line.date,
      .description = line.description.isEmpty() ? line.counterparty : line.description,
      .lines = lines,
      .source = JournalSource::payment,
      .sourceId = line.id,
      .number = 0,
  };
}

}  // namespace vt
