// Times the statement import and matching on long statements:
//   read     StatementReader over the CSV bytes (cells, dates, amounts)
//   again    StatementImport::fresh of the same statement against the stored
//            lines (the second import of one file: nothing is added)
//   store    the in-memory table's upsertAll of every line (the local
//            backend's write of a statement)
//   match    MatchCandidates built once over 20,000 open invoices, then the
//            suggestions of every line
//   scan     the peer of match: every invoice looked at for every line (run
//            on the 10,000-line statement only; it grows with lines × invoices)
// Rounds are interleaved; the medians are printed in milliseconds.
#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench_measure.h"
#include "features/bank/domain/statement_matching.h"
#include "features/bank/domain/statement_reader.h"
#include "platform/data/in_memory_table.h"

namespace {

using vt::bench::median;
using vt::bench::timedMs;

using namespace vt;

constexpr int kInvoices = 20000;
constexpr int kRounds = 5;

QList<Invoice> openInvoices() {
  std::mt19937 random(7);
  QList<Invoice> invoices;
  for (int i = 0; i < kInvoices; ++i) {
    const double price = std::uniform_int_distribution<int>(100, 500000)(random) / 100.0;
    invoices.append(Invoice{.id = QStringLiteral("inv-%1").arg(i),
                            .companyId = QStringLiteral("c1"),
                            .kind = i % 3 == 0 ? InvoiceKind::purchase : InvoiceKind::sale,
                            .number = QStringLiteral("F-2025-%1").arg(i),
                            .partnerName = QStringLiteral("Partner %1").arg(i % 700),
                            .status = InvoiceStatus::issued,
                            .lines = {InvoiceLine{.description = QStringLiteral("Mall"),
                                                  .quantity = 1,
                                                  .unitPrice = price,
                                                  .vatRate = VatRate::zero}}});
  }
  return invoices;
}

// Half the lines pay an invoice to the cent; amounts in the decimal-comma form.
QByteArray statement(int lines, const QList<Invoice>& invoices) {
  std::mt19937 random(11);
  QByteArray text = "Data;Pershkrimi;Referenca;Shuma\r\n";
  const QDate first(2025, 1, 1);
  for (int i = 0; i < lines; ++i) {
    double amount;
    if (i % 2 == 0) {
      const Invoice& paid = invoices.at(std::uniform_int_distribution<int>(0, kInvoices - 1)(random));
      amount = paid.kind == InvoiceKind::sale ? paid.gross() : -paid.gross();
    } else {
      amount = std::uniform_int_distribution<int>(-90000, 90000)(random) / 100.0;
    }
    const qint64 cents = std::llround(amount * 100);
    const qint64 whole = std::llabs(cents) / 100;
    text += first.addDays(i % 365).toString(QStringLiteral("dd.MM.yyyy")).toUtf8() + ";Pagesë nr. " +
            QByteArray::number(i) + ";REF" + QByteArray::number(i % 977) + ";" + (cents < 0 ? "-" : "") +
            QByteArray::number(whole) + "," + QByteArray::number(std::llabs(cents) % 100).rightJustified(2, '0') +
            "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QList<Invoice> invoices = openInvoices();
  std::printf("%8s %9s %9s %9s %9s %9s   (ms, medians of %d rounds; %d open invoices)\n", "lines", "read", "again",
              "store", "match", "scan", kRounds, kInvoices);
  for (int lines : {10000, 100000}) {
    const QByteArray file = statement(lines, invoices);
    std::vector<double> read, again, store, match, scan;
    int checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
      StatementRead parsed;
      read.push_back(timedMs([&] { parsed = StatementReader::read(file, "c1", "ba1"); }));
      if (parsed.lines.size() != lines || !parsed.problems.isEmpty()) {
        std::fprintf(stderr, "read %lld of %d lines\n", static_cast<long long>(parsed.lines.size()), lines);
        return 1;
      }
      const QList<BankTransaction> second = StatementReader::read(file, "c1", "ba1").lines;
      int skipped = 0;
      again.push_back(timedMs([&] { checksum += StatementImport::fresh(parsed.lines, second, &skipped).size(); }));
      if (skipped != lines) return 1;
      store.push_back(timedMs([&] {
        InMemoryTable<BankTransaction> table;
        table.upsertAll(parsed.lines, [](const BankTransaction& line) { return line.id; });
        checksum += static_cast<int>(table.rows().size());
      }));
      int suggested = 0;
      match.push_back(timedMs([&] {
        const MatchCandidates candidates(invoices);
        for (const BankTransaction& line : parsed.lines) suggested += static_cast<int>(candidates.suggested(line).size());
      }));
      if (lines == 10000) {
        int scanned = 0;
        scan.push_back(timedMs([&] {
          for (const BankTransaction& line : parsed.lines) {
            const qint64 wanted = std::llround(std::abs(line.amount) * 100);
            const bool sale = line.amount >= 0;
            for (const Invoice& invoice : invoices) {
              if ((invoice.kind == InvoiceKind::sale) != sale || !isOpen(invoice.status)) continue;
              if (std::llround(invoice.outstanding() * 100) == wanted) ++scanned;
            }
          }
        }));
        if (scanned != suggested) {
          std::fprintf(stderr, "the scan found %d, the index %d\n", scanned, suggested);
          return 1;
        }
      }
      checksum += suggested;
    }
    std::printf("%8d %9.1f %9.1f %9.1f %9.1f %9s\n", lines, median(read), median(again), median(store), median(match),
                scan.empty() ? "-" : QByteArray::number(median(scan), 'f', 1).constData());
  }
  return 0;
}
