// The book check over a busy company's year: 25,000 sales and 8,000
// purchases of five lines, 120,000 journal entries, 3,000 partners and 40
// employees. The floor does the least any check must: it sums Invoice::net
// over the same invoices and asks isBalanced of the same entries. Both run in
// interleaved rounds; the medians and their ratio are printed.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "features/compliance/domain/compliance_checks.h"

namespace {

using namespace vt;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

ComplianceInputs busyYear() {
  std::mt19937 random(47);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  ComplianceInputs in;
  in.company = Company{.id = "c1", .name = "Busy", .nui = "1", .fiscalNumber = "2", .vatNumber = "3"};
  for (int p = 0; p < 3000; ++p)
    in.partners << Partner{.id = QStringLiteral("p%1").arg(p), .name = QStringLiteral("Partner %1").arg(p),
                           .nui = "1", .vatNumber = p % 50 ? "3" : "", .country = p % 40 ? "Kosovë" : "Germany",
                           .isIndividual = p % 30 == 0};
  const QDate start(2026, 1, 1);
  const auto lines = [&](bool purchase) {
    std::vector<InvoiceLine> out;
    for (int l = 0; l < 5; ++l)
      out.push_back(InvoiceLine{.quantity = double(between(1, 9)), .unitPrice = between(100, 99999) / 100.0,
                                .vatRate = l % 3 ? VatRate::standard : VatRate::reduced,
                                .account = purchase && l == 4 ? QStringLiteral("5750") : QString()});
    return out;
  };
  for (int s = 0; s < 25000; ++s) {
    Invoice sale{.id = QStringLiteral("s%1").arg(s), .kind = InvoiceKind::sale,
                 .number = QStringLiteral("F-2026-%1").arg(s + 1 + (s % 997 == 0), 5, 10, QLatin1Char('0')),
                 .partnerId = QStringLiteral("p%1").arg(between(0, 2999)), .partnerName = "Partner",
                 .date = start.addDays(s * 330 / 25000), .status = InvoiceStatus::issued, .lines = lines(false)};
    if (s % 100 == 0) sale.payments.push_back(Payment{.amount = 450, .method = "cash"});
    in.invoices << sale;
  }
  for (int b = 0; b < 8000; ++b)
    in.invoices << Invoice{.id = QStringLiteral("b%1").arg(b), .kind = InvoiceKind::purchase,
                           .number = QStringLiteral("B-%1").arg(b), .supplierNumber = QStringLiteral("S-%1").arg(b % 7900),
                           .partnerId = QStringLiteral("p%1").arg(between(0, 2999)), .partnerName = "Supplier",
                           .date = start.addDays(b * 330 / 8000), .status = InvoiceStatus::issued, .lines = lines(true)};
  for (int e = 0; e < 120000; ++e) {
    const double amount = between(100, 500000) / 100.0;
    in.journal << JournalEntry{.id = QStringLiteral("j%1").arg(e), .date = start.addDays(e * 330 / 120000),
                               .description = QStringLiteral("Entry %1").arg(e),
                               .lines = {JournalLine{.account = "1100", .debit = amount},
                                         JournalLine{.account = "7000", .credit = e % 5000 ? amount : amount - 1}}};
  }
  for (int w = 0; w < 40; ++w)
    in.employees << Employee{.id = QStringLiteral("e%1").arg(w), .name = QStringLiteral("Employee %1").arg(w),
                             .grossSalary = 400.0 + w * 20};
  for (int m = 1; m <= 11; ++m)
    for (int w = 0; w < 40; ++w) in.payslips << Payslip{.year = 2026, .month = m};
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const ComplianceInputs in = busyYear();
  const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));
  std::vector<double> checks;
  std::vector<double> floor;
  qsizetype found = 0;
  double sink = 0;
  for (int round = 0; round < 15; ++round) {
    const auto a = Clock::now();
    const QList<ComplianceIssue> issues = ComplianceChecks::run(in, now);
    const auto b = Clock::now();
    double total = 0;
    for (const Invoice& invoice : in.invoices) total += invoice.net();
    qsizetype unbalanced = 0;
    for (const JournalEntry& entry : in.journal) unbalanced += entry.isBalanced() ? 0 : 1;
    const auto c = Clock::now();
    found = issues.size();
    sink += total + double(unbalanced);
    checks.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    floor.push_back(std::chrono::duration<double, std::milli>(c - b).count());
  }
  const double checksMs = median(checks);
  const double floorMs = median(floor);
  std::printf("book check: %.1f ms median (%lld findings)\nfloor (net sums, isBalanced): %.1f ms median\n"
              "ratio: %.2fx (target within 4x)\n",
              checksMs, static_cast<long long>(found), floorMs, checksMs / floorMs);
  return sink > 0 ? 0 : 1;
}
