#include "features/reports/domain/financial_statements.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

#include "features/ledger/domain/account_amounts.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

const QString kTaxPayable = QStringLiteral("2300");

bool matches(const QString& code, const QStringList& prefixes) {
  for (const QString& prefix : prefixes) {
    if (code.startsWith(prefix)) return true;
  }
  return false;
}

template <class Items>
double sumOf(const Items& nets, const QStringList& prefixes, bool debitNormal) {
  double total = 0.0;
  for (const AccountAmounts::Item& item : nets) {
    if (matches(item.code, prefixes)) total += debitNormal ? item.amount : -item.amount;
  }
  return cents(total);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Where the prefixes of a length start in PrefixTotals: 1 → 0, 2 → 10, 3 → 110.
int offset(qsizetype length) { return length == 1 ? 0 : length == 2 ? 10 : 110; }
// The slot of a prefix of one to three digits, -1 for any other.
int slotOf(const QString& prefix) {
  if (prefix.isEmpty() || prefix.size() > 3) return -1;
  int slot = 0;
  for (const QChar c : prefix) {
    if (!isDigit(c)) return -1;
    slot = slot * 10 + (c.unicode() - u'0');
  }
  return offset(prefix.size()) + slot;
}

// A statement row's account prefixes, with the PrefixTotals slots worked out
// once. A list whose prefixes are not all one to three digits, or where one
// prefix starts another (a code matched by two counts once), has no slots
// and is summed code by code.
class Prefixes {
 public:
  Prefixes(std::initializer_list<const char*> texts) {
    for (const char* text : texts) texts_.append(QString::fromLatin1(text));
    if (overlapping(texts_)) return;
    for (const QString& prefix : std::as_const(texts_)) {
      const int slot = slotOf(prefix);
      if (slot < 0) {
        positions_.clear();
        return;
      }
      positions_.push_back(slot);
    }
  }

  const QStringList& texts() const { return texts_; }
  // Empty when the list is summed code by code.
  const std::vector<int>& positions() const { return positions_; }

 private:
  static bool overlapping(const QStringList& prefixes) {
    for (qsizetype a = 0; a < prefixes.size(); ++a) {
      for (qsizetype b = 0; b < prefixes.size(); ++b) {
        const QString& shorter = prefixes.at(a);
        const QString& longer = prefixes.at(b);
        if (a == b || shorter.size() > longer.size()) continue;
        if (longer.startsWith(shorter)) return true;
      }
    }
    return false;
  }

  QStringList texts_;
  std::vector<int> positions_;
};

// The nets of one range summed by every digit prefix of one to three
// characters of each code (a code counts under the prefixes of its leading
// digits), so that a statement row is a few array reads. Codes are added in
// the nets' order, as a plain walk over them would.
class PrefixTotals {
 public:
  explicit PrefixTotals(std::vector<AccountAmounts::Item> nets) : nets_(std::move(nets)) {
    for (const AccountAmounts::Item& item : nets_) {
      int slot = 0;
      const qsizetype length = std::min<qsizetype>(3, item.code.size());
      for (qsizetype i = 0; i < length; ++i) {
        if (!isDigit(item.code.at(i))) break;
        slot = slot * 10 + (item.code.at(i).unicode() - u'0');
        totals_[offset(i + 1) + slot] += item.amount;
      }
    }
  }

  double sum(const Prefixes& prefixes, bool debitNormal) const {
    if (prefixes.positions().empty()) return sumOf(nets_, prefixes.texts(), debitNormal);
    double total = 0.0;
    for (const int slot : prefixes.positions()) total += totals_[slot];
    return cents(debitNormal ? total : -total);
  }

 private:
  std::vector<AccountAmounts::Item> nets_;
  std::array<double, 1110> totals_{};
};

// The nets of one company, read once per range and kept for the call.
class Sums {
 public:
  explicit Sums(const Balances& balances) : balances_(balances) { ranges_.reserve(8); }

  double debit(const Prefixes& prefixes, std::optional<QDate> from, const QDate& to) {
    return totals(from, to).sum(prefixes, true);
  }
  double credit(const Prefixes& prefixes, std::optional<QDate> from, const QDate& to) {
    return totals(from, to).sum(prefixes, false);
  }
  const Balances& balances() const { return balances_; }

 private:
  struct Range {
    std::optional<QDate> from;
    QDate to;
    PrefixTotals totals;
  };

  const PrefixTotals& totals(std::optional<QDate> from, const QDate& to) {
    // From 1 January 1900 is from the journal's beginning when nothing is
    // dated before it, which saves a read of the nets; not where a year was
    // closed, since a range with a first day leaves the closes out.
    if (from == kFirstDay && !balances_.holds(JournalSource::yearClose) && nothingBefore1900()) from = std::nullopt;
    for (const Range& range : ranges_) {
      if (range.from == from && range.to == to) return range.totals;
    }
    ranges_.push_back({from, to, PrefixTotals(balances_.netItems(from, to))});  // moved in
    return ranges_.back().totals;
  }

  bool nothingBefore1900() {
    if (!nothingBefore1900_) nothingBefore1900_ = balances_.netItems(std::nullopt, kFirstDay.addDays(-1)).empty();
    return *nothingBefore1900_;
  }

  static inline const QDate kFirstDay{1900, 1, 1};
  const Balances& balances_;
  std::optional<bool> nothingBefore1900_;
  // Few ranges per call: a list is quicker than a map.
  std::vector<Range> ranges_;
};

// Every code of class 7, for the result the statement of financial position
// carries: whatever is posted to the class, so that it balances.
const Prefixes& revenueClass() {
  static const Prefixes list{"7"};
  return list;
}

const Prefixes& expenseClass() {
  static const Prefixes list{"5"};
  return list;
}

// The income statement's expense rows together (cost of sales, operating
// expenses and finance costs).
const Prefixes& deductible() {
  static const Prefixes list{"50", "51", "52", "53", "54", "55", "56", "57", "58",
                             "590", "591", "592", "593", "594", "595", "596", "597", "598"};
  return list;
}

// The income statement's figures of one range, each rounded to cents. Its
// revenue is 70 to 79 and its expenses the deductible ones, so profit before
// tax reads exactly these accounts wherever it is shown (the cash flow, the
// changes in equity, the tax summary).
struct IncomeFigures {
  double sales = 0;
  double otherIncome = 0;
  double revenue = 0;
  double costOfSales = 0;
  double grossProfit = 0;
  std::array<double, 8> opex{};
  double opexTotal = 0;
  double operatingProfit = 0;
  double financeCosts = 0;
  double profitBeforeTax = 0;
  double incomeTax = 0;
  double profitForPeriod = 0;

  // Every expense the profit before tax takes away.
  double expenses() const { return cents(costOfSales + opexTotal + financeCosts); }
};

double taxOn(double profit) { return profit > 0 ? cents(profit * 0.1) : 0.0; }

IncomeFigures incomeFiguresOf(Sums& sums, const Period& range) {
  static const Prefixes sales{"70", "71"};
  static const Prefixes other{"72", "73", "74", "75", "76", "77", "78", "79"};
  static const Prefixes costOfSales{"50"};
  static const Prefixes staff{"52"};
  static const Prefixes materials{"51"};
  static const Prefixes rent{"53"};
  static const Prefixes utilities{"54", "55"};
  static const Prefixes transport{"56"};
  static const Prefixes professional{"57"};
  static const Prefixes depreciation{"58"};
  static const Prefixes otherExpenses{"590", "591", "592", "593", "594", "596", "597", "598"};
  static const Prefixes finance{"595"};
  const auto credit = [&](const Prefixes& list) { return sums.credit(list, range.from, range.to); };
  const auto debit = [&](const Prefixes& list) { return sums.debit(list, range.from, range.to); };

  IncomeFigures f;
  f.sales = credit(sales);
  f.otherIncome = credit(other);
  f.revenue = cents(f.sales + f.otherIncome);
  f.costOfSales = debit(costOfSales);
  f.grossProfit = cents(f.revenue - f.costOfSales);
  f.opex = {debit(staff),     debit(materials),    debit(rent),         debit(utilities),
            debit(transport), debit(professional), debit(depreciation), debit(otherExpenses)};
  double opexSum = 0.0;
  for (const double amount : f.opex) opexSum += amount;
  f.opexTotal = cents(opexSum);
  f.operatingProfit = cents(f.grossProfit - f.opexTotal);
  f.financeCosts = debit(finance);
  f.profitBeforeTax = cents(f.operatingProfit - f.financeCosts);
  f.incomeTax = taxOn(f.profitBeforeTax);
  f.profitForPeriod = cents(f.profitBeforeTax - f.incomeTax);
  return f;
}

double profitBeforeTaxOf(Sums& sums, const Period& range) { return incomeFiguresOf(sums, range).profitBeforeTax; }

// Pairs the lines of two runs: keys and levels of the first, previous from
// the second's current.
QList<StatementLine> paired(QList<StatementLine> current, const QList<StatementLine>& previous) {
  for (qsizetype i = 0; i < current.size(); ++i) current[i].previous = previous.at(i).current;
  return current;
}

QList<StatementLine> incomeRows(Sums& sums, const Period& range) {
  const IncomeFigures f = incomeFiguresOf(sums, range);
  using L = StatementLine;
  return {
      {QStringLiteral("isSales"), f.sales, 0, L::detail},
      {QStringLiteral("isOtherIncome"), f.otherIncome, 0, L::detail},
      {QStringLiteral("isRevenueTotal"), f.revenue, 0, L::subtotal},
      {QStringLiteral("isCostOfSales"), f.costOfSales, 0, L::detail},
      {QStringLiteral("isGrossProfit"), f.grossProfit, 0, L::subtotal},
      {QStringLiteral("isStaff"), f.opex[0], 0, L::detail},
      {QStringLiteral("isMaterials"), f.opex[1], 0, L::detail},
      {QStringLiteral("isRent"), f.opex[2], 0, L::detail},
      {QStringLiteral("isUtilities"), f.opex[3], 0, L::detail},
      {QStringLiteral("isTransport"), f.opex[4], 0, L::detail},
      {QStringLiteral("isProfessional"), f.opex[5], 0, L::detail},
      {QStringLiteral("isDepreciation"), f.opex[6], 0, L::detail},
      {QStringLiteral("isOtherExpenses"), f.opex[7], 0, L::detail},
      {QStringLiteral("isOpexTotal"), f.opexTotal, 0, L::subtotal},
      {QStringLiteral("isOperatingProfit"), f.operatingProfit, 0, L::subtotal},
      {QStringLiteral("isFinanceCosts"), f.financeCosts, 0, L::detail},
      {QStringLiteral("isProfitBeforeTax"), f.profitBeforeTax, 0, L::total},
      {QStringLiteral("isIncomeTax"), f.incomeTax, 0, L::detail},
      {QStringLiteral("isProfitForPeriod"), f.profitForPeriod, 0, L::total},
  };
}

QList<StatementLine> positionAt(Sums& sums, const QDate& day) {
  static const Prefixes ppe{"02", "03", "04", "05", "06", "07", "08"};
  static const Prefixes accumulated{"09"};
  static const Prefixes intangibles{"01"};
  static const Prefixes inventory{"13"};
  static const Prefixes receivables{"12"};
  static const Prefixes prepayments{"15", "14"};
  static const Prefixes cash{"10", "11"};
  static const Prefixes otherCurrent{"16", "17", "18", "19"};
  static const Prefixes shareCapital{"30"};
  // A closed year's result waits on 3200 until it is carried to 3100: from
  // then on it is an earlier year's, never the period's.
  static const Prefixes retained{"31", "32"};
  static const Prefixes otherEquity{"33", "34", "35", "36", "37", "38", "39"};
  static const Prefixes loans{"24"};
  static const Prefixes payables{"20"};
  static const Prefixes vat{"21"};
  static const Prefixes staff{"22"};
  static const Prefixes taxes{"23", "25"};
  static const Prefixes otherLiabilities{"26", "27", "28", "29"};
  const auto debit = [&](const Prefixes& list) { return sums.debit(list, std::nullopt, day); };
  const auto credit = [&](const Prefixes& list) { return sums.credit(list, std::nullopt, day); };

  const double r2 = debit(ppe);
  const double r3 = debit(accumulated);
  const double r4 = cents(r2 + r3);
  const double r5 = debit(intangibles);
  const double r6 = cents(r4 + r5);
  const double r8 = debit(inventory);
  const double r9 = debit(receivables);
  const double r10 = debit(prepayments);
  const double r11 = debit(cash);
  const double r12 = debit(otherCurrent);
  const double r13 = cents(r8 + r9 + r10 + r11 + r12);
  const double r14 = cents(r6 + r13);
  const double r16 = credit(shareCapital);
  const double r17 = credit(retained);
  const double r18 = cents(cents(credit(revenueClass()) - debit(expenseClass())) + credit(otherEquity));
  const double r19 = cents(r16 + r17 + r18);
  const double r21 = credit(loans);
  const double r22 = cents(r21);
  const double r24 = credit(payables);
  const double r25 = credit(vat);
  const double r26 = credit(staff);
  const double r27 = credit(taxes);
  const double r28 = credit(otherLiabilities);
  const double r29 = cents(r24 + r25 + r26 + r27 + r28);
  const double r30 = cents(r19 + r22 + r29);
  using L = StatementLine;
  return {
      {QStringLiteral("bsNonCurrentAssets"), 0, 0, L::subtotal},
      {QStringLiteral("bsPpe"), r2, 0, L::detail},
      {QStringLiteral("bsAccumulatedDepreciation"), r3, 0, L::detail},
      {QStringLiteral("bsPpeNet"), r4, 0, L::detail},
      {QStringLiteral("bsIntangibles"), r5, 0, L::detail},
      {QStringLiteral("bsNonCurrentTotal"), r6, 0, L::subtotal},
      {QStringLiteral("bsCurrentAssets"), 0, 0, L::subtotal},
      {QStringLiteral("bsInventory"), r8, 0, L::detail},
      {QStringLiteral("bsReceivables"), r9, 0, L::detail},
      {QStringLiteral("bsPrepayments"), r10, 0, L::detail},
      {QStringLiteral("bsCash"), r11, 0, L::detail},
      {QStringLiteral("bsOtherCurrent"), r12, 0, L::detail},
      {QStringLiteral("bsCurrentTotal"), r13, 0, L::subtotal},
      {QStringLiteral("bsAssetsTotal"), r14, 0, L::total},
      {QStringLiteral("bsEquity"), 0, 0, L::subtotal},
      {QStringLiteral("bsShareCapital"), r16, 0, L::detail},
      {QStringLiteral("bsRetainedEarnings"), r17, 0, L::detail},
      {QStringLiteral("bsResult"), r18, 0, L::detail},
      {QStringLiteral("bsEquityTotal"), r19, 0, L::subtotal},
      {QStringLiteral("bsNonCurrentLiabilities"), 0, 0, L::subtotal},
      {QStringLiteral("bsLoans"), r21, 0, L::detail},
      {QStringLiteral("bsNonCurrentLiabTotal"), r22, 0, L::subtotal},
      {QStringLiteral("bsCurrentLiabilities"), 0, 0, L::subtotal},
      {QStringLiteral("bsPayables"), r24, 0, L::detail},
      {QStringLiteral("bsVatPayable"), r25, 0, L::detail},
      {QStringLiteral("bsStaffPayable"), r26, 0, L::detail},
      {QStringLiteral("bsTaxesPayable"), r27, 0, L::detail},
      {QStringLiteral("bsOtherLiabilities"), r28, 0, L::detail},
      {QStringLiteral("bsCurrentLiabTotal"), r29, 0, L::subtotal},
      {QStringLiteral("bsEquityLiabTotal"), r30, 0, L::total},
  };
}

QList<StatementLine> cashFlowOf(Sums& sums, const Period& range) {
  static const Prefixes depreciation{"58"};
  static const Prefixes receivables{"12"};
  static const Prefixes inventory{"13"};
  static const Prefixes prepayments{"14", "15"};
  static const Prefixes payables{"20"};
  static const Prefixes taxes{"21", "22", "23", "25"};
  static const Prefixes fixedAssets{"01", "02", "03", "04", "05", "06", "07", "08"};
  static const Prefixes loans{"24"};
  // A result carried from 3200 to 3100 moves no money.
  static const Prefixes capital{"30", "31", "32"};
  static const Prefixes cash{"10", "11"};
  const auto debit = [&](const Prefixes& list) { return sums.debit(list, range.from, range.to); };
  const auto credit = [&](const Prefixes& list) { return sums.credit(list, range.from, range.to); };

  const double r1 = profitBeforeTaxOf(sums, range);
  const double r2 = debit(depreciation);
  const double r3 = cents(-debit(receivables));
  const double r4 = cents(-debit(inventory));
  const double r5 = cents(-debit(prepayments));
  const double r6 = credit(payables);
  const double r7 = credit(taxes);
  const double r8 = cents(r1 + r2 + r3 + r4 + r5 + r6 + r7);
  const double r9 = cents(-debit(fixedAssets));
  const double r11 = credit(loans);
  const double r12 = credit(capital);
  const double r13 = cents(r11 + r12);
  const double r14 = cents(r8 + r9 + r11 + r12);
  const double r15 = sums.debit(cash, std::nullopt, range.dayBefore());
  const double r16 = sums.debit(cash, std::nullopt, range.to);
  using L = StatementLine;
  return {
      {QStringLiteral("cfProfitBeforeTax"), r1, 0, L::detail},
      {QStringLiteral("cfDepreciation"), r2, 0, L::detail},
      {QStringLiteral("cfReceivables"), r3, 0, L::detail},
      {QStringLiteral("cfInventory"), r4, 0, L::detail},
      {QStringLiteral("cfPrepayments"), r5, 0, L::detail},
      {QStringLiteral("cfPayables"), r6, 0, L::detail},
      {QStringLiteral("cfTaxesPayable"), r7, 0, L::detail},
      {QStringLiteral("cfOperating"), r8, 0, L::subtotal},
      {QStringLiteral("cfCapex"), r9, 0, L::detail},
      {QStringLiteral("cfInvesting"), r9, 0, L::subtotal},
      {QStringLiteral("cfLoans"), r11, 0, L::detail},
      {QStringLiteral("cfCapital"), r12, 0, L::detail},
      {QStringLiteral("cfFinancing"), r13, 0, L::subtotal},
      {QStringLiteral("cfNetChange"), r14, 0, L::total},
      {QStringLiteral("cfOpeningCash"), r15, 0, L::detail},
      {QStringLiteral("cfClosingCash"), r16, 0, L::total},
  };
}

// The equity the statement of financial position shows at the end of `day`:
// class 3 and the result the ledger holds in classes 5 and 7.
double equityAt(Sums& sums, const QDate& day) {
  static const Prefixes equityClass{"30", "31", "32", "33", "34", "35", "36", "37", "38", "39"};
  return cents(sums.credit(equityClass, std::nullopt, day) +
               cents(sums.credit(revenueClass(), std::nullopt, day) - sums.debit(expenseClass(), std::nullopt, day)));
}

// Opens and closes at the statement of financial position's equity; its
// result is the one the ledger holds for the range (a tax booked included),
// not the income statement's, whose tax is worked out and never posted.
QList<StatementLine> equityOf(Sums& sums, const Period& range) {
  static const Prefixes contributions{"30"};
  static const Prefixes dividends{"35"};
  const double opening = equityAt(sums, range.dayBefore());
  const double paidIn = sums.credit(contributions, range.from, range.to);
  const double result =
      cents(sums.credit(revenueClass(), range.from, range.to) - sums.debit(expenseClass(), range.from, range.to));
  const double distributed = sums.credit(dividends, range.from, range.to);
  const double closing = cents(opening + paidIn + result + distributed);
  using L = StatementLine;
  return {
      {QStringLiteral("eqOpening"), opening, 0, L::subtotal},
      {QStringLiteral("eqContributions"), paidIn, 0, L::detail},
      {QStringLiteral("eqResult"), result, 0, L::detail},
      {QStringLiteral("eqDividends"), distributed, 0, L::detail},
      {QStringLiteral("eqClosing"), closing, 0, L::total},
  };
}

CorporateTaxSummary taxOf(Sums& sums, int year) {
  const Period range = Period::ofYear(year);
  CorporateTaxSummary summary;
  summary.year = year;
  const IncomeFigures income = incomeFiguresOf(sums, range);
  summary.revenue = income.revenue;
  summary.expenses = income.expenses();
  summary.profit = income.profitBeforeTax;
  summary.tax = income.incomeTax;
  summary.paid = sums.balances().debits(kTaxPayable, range.from, range.to);
  summary.quarterly = cents(summary.tax / 4);
  return summary;
}

}  // namespace

const QStringList& FinancialStatements::deductiblePrefixes() { return deductible().texts(); }

double FinancialStatements::sum(const Balances& balances, const QStringList& prefixes, const QDate& to,
                                std::optional<QDate> from, bool debitNormal) {
  return sumOf(balances.net(from, to), prefixes, debitNormal);
}

QList<StatementLine> FinancialStatements::incomeStatement(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return paired(incomeRows(sums, period), incomeRows(sums, period.previous()));
}

QList<StatementLine> FinancialStatements::balanceSheet(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return paired(positionAt(sums, period.to), positionAt(sums, period.dayBefore()));
}

QList<StatementLine> FinancialStatements::cashFlow(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return paired(cashFlowOf(sums, period), cashFlowOf(sums, period.previous()));
}

QList<StatementLine> FinancialStatements::equityStatement(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return paired(equityOf(sums, period), equityOf(sums, period.previous()));
}

QList<StatementLine> FinancialStatements::incomeOf(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return incomeRows(sums, period);
}

double FinancialStatements::profitBeforeTax(const Balances& balances, const Period& period) {
  Sums sums(balances);
  return profitBeforeTaxOf(sums, period);
}

CorporateTaxSummary FinancialStatements::corporateTax(const Balances& balances, int year) {
  Sums sums(balances);
  return taxOf(sums, year);
}

FinancialStatements::All FinancialStatements::all(const Balances& balances, const Period& period) {
  Sums sums(balances);
  const Period previous = period.previous();
  All result;
  result.income = paired(incomeRows(sums, period), incomeRows(sums, previous));
  result.balance = paired(positionAt(sums, period.to), positionAt(sums, period.dayBefore()));
  result.cashFlow = paired(cashFlowOf(sums, period), cashFlowOf(sums, previous));
  result.equity = paired(equityOf(sums, period), equityOf(sums, previous));
  result.tax = taxOf(sums, period.to.year());
  return result;
}

}  // namespace vt
