// Usage: atk_books_bench [rounds] [invoices]
//
// A month of `invoices` sales and as many purchases (20,000 each unless
// given), five lines each, over 2,000 partners (one in five abroad) and 200
// items. Each round, interleaved:
//   (a) each full book (sales, purchases) built from the invoices and
//       written as XLSX into memory, against XlsxWriter writing the same
//       finished rows;
//   (b) each book built straight as its CSV text (checked once to equal the
//       CSV of its sheet), against a plain join
//       of the finished rows' cells (each cell's text, ";" between, "\n"
//       after);
//   (c) the sales book's workbook read by readTable and parsed by
//       BookImport::parse, against readTable of the same bytes alone.
// Figures are medians over the rounds; the ratios are the targets' (at most
// 2, 1.5 and 1.5).
#include <QBuffer>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench_measure.h"
#include "book_month.h"
#include "features/books/domain/book_import.h"
#include "features/vat/domain/atk_books.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

using namespace vt;
using vt::bench::Month;
using vt::bench::month;

namespace {

using vt::bench::median;
using vt::bench::timedMs;

XlsxSheet salesBook(const Month& m) { return AtkBooks::salesBook(m.items, m.partners, m.purchases, m.sales); }
XlsxSheet purchaseBook(const Month& m) { return AtkBooks::purchaseBook(m.partners, m.purchases); }
QByteArray salesCsv(const Month& m) { return AtkBooks::salesBookCsv(m.items, m.partners, m.purchases, m.sales); }
QByteArray purchaseCsv(const Month& m) { return AtkBooks::purchaseBookCsv(m.partners, m.purchases); }

QByteArray writeAll(const XlsxSheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeXlsx(buffer, {sheet});
  return bytes;
}

// XlsxWriter fed the finished rows one by one.
QByteArray writeRows(const XlsxSheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  XlsxWriter writer(buffer);
  XlsxSheet layout = sheet;
  layout.rows.clear();
  writer.beginSheet(layout);
  for (const QVariantList& row : sheet.rows) writer.addRow(row);
  writer.finish();
  return bytes;
}

QString plainJoin(const XlsxSheet& sheet) {
  QString text;
  for (const QVariantList& row : sheet.rows) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      if (i > 0) text += QLatin1Char(';');
      text += row[i].toString();
    }
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
  const int invoices = argc > 2 ? std::atoi(argv[2]) : 20000;
  const Month m = month(invoices);
  const XlsxSheet sales = salesBook(m);
  const XlsxSheet purchases = purchaseBook(m);
  if (salesCsv(m) != AtkBooks::csvFileBytes(sales) || purchaseCsv(m) != AtkBooks::csvFileBytes(purchases)) {
    std::fprintf(stderr, "a book written straight as CSV differs from the CSV of its sheet\n");
    return 1;
  }
  const QByteArray salesXlsx = writeAll(sales);
  const ImportedTable read = readTable(salesXlsx, QStringLiteral("libri-i-shitjes.xlsx"));
  const BookImportResult imported = BookImport::parse(read, QStringLiteral("c1"), {}, {}, BookKind::sales, true);
  if (imported.invoices.size() != invoices) {
    std::fprintf(stderr, "the import gave %lld invoices of %d\n", static_cast<long long>(imported.invoices.size()),
                 invoices);
    return 1;
  }

  struct Series {
    std::vector<double> built, floor;
  };
  Series xlsxSales, xlsxPurchases, csvSales, csvPurchases, import;
  qint64 sink = 0;
  for (int round = 0; round < rounds; ++round) {
    xlsxSales.built.push_back(timedMs([&] { sink += writeAll(salesBook(m)).size(); }));
    xlsxSales.floor.push_back(timedMs([&] { sink += writeRows(sales).size(); }));
    xlsxPurchases.floor.push_back(timedMs([&] { sink += writeRows(purchases).size(); }));
    xlsxPurchases.built.push_back(timedMs([&] { sink += writeAll(purchaseBook(m)).size(); }));
    csvSales.floor.push_back(timedMs([&] { sink += plainJoin(sales).size(); }));
    csvSales.built.push_back(timedMs([&] { sink += salesCsv(m).size(); }));
    csvPurchases.built.push_back(timedMs([&] { sink += purchaseCsv(m).size(); }));
    csvPurchases.floor.push_back(timedMs([&] { sink += plainJoin(purchases).size(); }));
    import.floor.push_back(timedMs([&] { sink += readTable(salesXlsx, QStringLiteral("libri.xlsx")).rows.size(); }));
    import.built.push_back(timedMs([&] {
      const ImportedTable table = readTable(salesXlsx, QStringLiteral("libri.xlsx"));
      sink += BookImport::parse(table, QStringLiteral("c1"), {}, {}, BookKind::sales, true).invoices.size();
    }));
  }
  std::printf("%d sales and %d purchases of 5 lines, %d rounds; sales book %lld rows, purchase book %lld rows, "
              "sales workbook %lld bytes\n",
              invoices, invoices, rounds, static_cast<long long>(sales.rows.size()),
              static_cast<long long>(purchases.rows.size()), static_cast<long long>(salesXlsx.size()));
  const auto report = [](const char* what, const char* floor, const Series& s, double target) {
    const double built = median(s.built), base = median(s.floor);
    std::printf("%-38s %9.1f ms; %-34s %9.1f ms; ratio %.2f (at most %.1f)\n", what, built, floor, base,
                built / base, target);
  };
  report("(a) sales book built, as XLSX:", "XlsxWriter of the finished rows:", xlsxSales, 2.0);
  report("(a) purchase book built, as XLSX:", "XlsxWriter of the finished rows:", xlsxPurchases, 2.0);
  report("(b) sales book built, as CSV:", "plain join of the cells:", csvSales, 1.5);
  report("(b) purchase book built, as CSV:", "plain join of the cells:", csvPurchases, 1.5);
  report("(c) sales workbook read and parsed:", "readTable of the file:", import, 1.5);
  return sink == 42 ? 2 : 0;
}
