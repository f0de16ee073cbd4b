// The invoices list at 50,000 invoices against a plain sort-filter proxy,
// both doing the same work from the same unsorted invoices: sort newest
// first, prepare the rows, then apply a search.
//
//   invoice_list_bench [rounds (default 9)]
//
// list model:  invoiceListRows (sort, search keys, open money), then the
//              model's setRows and setQuery; "on the application's thread"
//              is the last two alone, since a list this long is sorted and
//              keyed on a worker;
// proxy model: a QStandardItemModel of the row texts with the date as sort
//              role, a QSortFilterProxyModel sorted by it descending, then
//              its case-insensitive fixed-string filter.
// Rounds alternate which side goes first; the figures are medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_measure.h"
#include "features/invoices/presentation/lists/invoice_list_model.h"
#include "features/invoices/presentation/lists/invoice_list_rows.h"

using namespace vt;

namespace {

using vt::bench::median;

QList<Invoice> generate(int count) {
  static const char* names[] = {"Drita SH.P.K.", "Alfa Trade", "Çarshia e Vjetër", "Besa Group", "Kosova Food"};
  QList<Invoice> invoices;
  invoices.reserve(count);
  const QDate start(2020, 1, 1);
  for (int i = 0; i < count; ++i) {
    Invoice invoice{.companyId = "c1",
                    .kind = InvoiceKind::sale,
                    .number = QStringLiteral("F-%1-%2").arg(2020 + i % 6).arg(i, 5, 10, QChar('0')),
                    .partnerId = QString::number(i % 500),
                    .partnerName = QString::fromUtf8(names[i % 5]) + QStringLiteral(" %1").arg(i % 500),
                    .date = start.addDays((i * 7919) % 2000),
                    .dueDate = start.addDays((i * 7919) % 2000 + 30),
                    .status = static_cast<InvoiceStatus>(i % 5)};
    invoice.lines.push_back(
        InvoiceLine{.quantity = 1.0 + i % 7, .unitPrice = 3.5 + i % 90, .vatRate = VatRate::standard});
    invoices.append(invoice);
  }
  return invoices;
}

double ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

struct Own {
  double total;
  double onUiThread;
  int rows;
};

Own runOwn(const QList<Invoice>& invoices, const QString& search) {
  QElapsedTimer timer;
  timer.start();
  InvoiceListRows rows = invoiceListRows(invoices, InvoiceKind::sale);
  const double built = ms(timer);
  timer.restart();
  InvoiceListModel model;
  model.setRows(std::move(rows));
  model.setQuery(InvoiceListQuery{.search = search});
  const double shown = ms(timer);
  return {built + shown, shown, model.rowCount()};
}

std::pair<double, int> runProxy(const QList<Invoice>& invoices, const QString& search) {
  QElapsedTimer timer;
  timer.start();
  QStandardItemModel items;
  for (const Invoice& invoice : invoices) {
    auto* item =
        new QStandardItem(invoice.number + QStringLiteral(" · ") + invoice.partnerName + u' ' + invoice.supplierNumber);
    item->setData(invoice.date, Qt::UserRole);
    items.appendRow(item);
  }
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&items);
  proxy.setSortRole(Qt::UserRole);
  proxy.sort(0, Qt::DescendingOrder);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  proxy.setFilterFixedString(search);
  const int rows = proxy.rowCount();
  return {ms(timer), rows};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const int count = 50'000;
  const QString search = QStringLiteral("besa group 12");
  const QList<Invoice> invoices = generate(count);

  std::vector<double> ownTotal, ownUi, proxyTotal;
  int ownRows = 0, proxyRows = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto own = [&] {
      const Own result = runOwn(invoices, search);
      ownTotal.push_back(result.total);
      ownUi.push_back(result.onUiThread);
      ownRows = result.rows;
    };
    const auto proxy = [&] {
      const auto [elapsed, rows] = runProxy(invoices, search);
      proxyTotal.push_back(elapsed);
      proxyRows = rows;
    };
    if (round % 2 == 0) {
      own();
      proxy();
    } else {
      proxy();
      own();
    }
  }

  std::printf("%d invoices, search \"%s\", %d rounds (medians)\n", count, search.toUtf8().constData(), rounds);
  std::printf("  list model   sort+rows+search %8.1f ms  on the application's thread %8.1f ms  (%d rows)\n",
              median(ownTotal), median(ownUi), ownRows);
  std::printf("  proxy model  sort+rows+search %8.1f ms  (%d rows)\n", median(proxyTotal), proxyRows);
  return 0;
}
