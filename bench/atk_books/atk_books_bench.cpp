// Usage: atk_books_bench [rounds] [invoices]
//
// A month of `invoices` sales and as many purchases (20,000 each unless
// given), five lines each, over 2,000 partners (one in five abroad) and 200
// items. Each round, interleaved:
//   (a) each full book (sales, purchases) built from the invoices and
//       written as XLSX into memory, against XlsxWriter writing the same
//       finished rows;
//   (b) each book built and turned into its CSV text, against a plain join
//       of the finished rows' cells (each cell's text, ";" between, "\n"
//       after);
//   (c) the sales book's workbook read by readTable and parsed by
//       BookImport::parse, against readTable of the same bytes alone.
// Figures are medians over the rounds; the ratios are the targets' (at most
// 2, 1.5 and 1.5).
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "features/books/domain/book_import.h"
#include "features/vat/domain/atk_books.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

using namespace vt;

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double timed(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Month {
  AtkBooks::Partners partners;
  AtkBooks::Items items;
  QList<Invoice> sales;
  QList<Invoice> purchases;
};

Month month(int invoices) {
  std::mt19937 random(20250301);
  Month made;
  constexpr int kPartners = 2000;
  constexpr int kItems = 200;
  for (int i = 0; i < kPartners; ++i) {
    Partner partner;
    partner.id = QStringLiteral("p%1").arg(i);
    partner.name = QStringLiteral("Partneri %1 sh.p.k.").arg(i);
    partner.country = i % 5 == 0 ? QStringLiteral("Shqipëri") : QStringLiteral("Kosovë");
    if (i % 3 != 0) partner.nui = QString::number(810000000 + i);
    partner.vatNumber = i % 2 == 0 ? QString::number(330000000 + i) : QString();
    made.partners.insert(partner.id, partner);
  }
  for (int i = 0; i < kItems; ++i) {
    Item item;
    item.id = QStringLiteral("i%1").arg(i);
    item.isService = i % 4 == 0;
    made.items.insert(item.id, item);
  }
  const VatRate rates[] = {VatRate::standard, VatRate::standard, VatRate::reduced, VatRate::zero, VatRate::exempt};
  const QString accounts[] = {QStringLiteral("5000"), QStringLiteral("1300"), QStringLiteral("6100"),
                              QStringLiteral("0200"), QStringLiteral("5900")};
  for (int kind = 0; kind < 2; ++kind) {
    const bool sale = kind == 0;
    QList<Invoice>& list = sale ? made.sales : made.purchases;
    list.reserve(invoices);
    for (int n = 0; n < invoices; ++n) {
      Invoice invoice;
      invoice.kind = sale ? InvoiceKind::sale : InvoiceKind::purchase;
      invoice.number = QStringLiteral("%1-2025-%2").arg(sale ? "F" : "B").arg(n + 1, 6, 10, QLatin1Char('0'));
      if (!sale) invoice.supplierNumber = QStringLiteral("S%1").arg(n + 1);
      const int partner = static_cast<int>(random() % kPartners);
      invoice.partnerId = QStringLiteral("p%1").arg(partner);
      invoice.partnerName = made.partners.value(invoice.partnerId).name;
      invoice.date = QDate(2025, 3, static_cast<int>(random() % 31) + 1);
      invoice.status = InvoiceStatus::issued;
      invoice.reverseCharge = !sale && n % 50 == 0;
      if (!sale && n % 40 == 1) invoice.extra = Json::object({{"vat_deductible", false}});
      for (int l = 0; l < 5; ++l) {
        InvoiceLine line;
        line.description = QStringLiteral("Artikulli");
        line.quantity = static_cast<double>(random() % 9 + 1);
        line.unitPrice = static_cast<double>(random() % 100000) / 100.0;
        line.discountPercent = l == 4 ? 5 : 0;
        line.vatRate = rates[random() % 5];
        line.account = accounts[random() % 5];
        if (random() % 3 != 0) line.itemId = QStringLiteral("i%1").arg(random() % kItems);
        invoice.lines.push_back(line);
      }
      list.append(invoice);
    }
  }
  return made;
}

XlsxSheet salesBook(const Month& m) { return AtkBooks::salesBook(m.items, m.partners, m.purchases, m.sales); }
XlsxSheet purchaseBook(const Month& m) { return AtkBooks::purchaseBook(m.partners, m.purchases); }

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
    xlsxSales.built.push_back(timed([&] { sink += writeAll(salesBook(m)).size(); }));
    xlsxSales.floor.push_back(timed([&] { sink += writeRows(sales).size(); }));
    xlsxPurchases.floor.push_back(timed([&] { sink += writeRows(purchases).size(); }));
    xlsxPurchases.built.push_back(timed([&] { sink += writeAll(purchaseBook(m)).size(); }));
    csvSales.floor.push_back(timed([&] { sink += plainJoin(sales).size(); }));
    csvSales.built.push_back(timed([&] { sink += AtkBooks::toCsv(salesBook(m)).size(); }));
    csvPurchases.built.push_back(timed([&] { sink += AtkBooks::toCsv(purchaseBook(m)).size(); }));
    csvPurchases.floor.push_back(timed([&] { sink += plainJoin(purchases).size(); }));
    import.floor.push_back(timed([&] { sink += readTable(salesXlsx, QStringLiteral("libri.xlsx")).rows.size(); }));
    import.built.push_back(timed([&] {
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
