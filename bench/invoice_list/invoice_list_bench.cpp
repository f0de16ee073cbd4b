// Times the invoices list's model at 50,000 invoices: loading the rows and
// applying a search, then the same two steps with a QSortFilterProxyModel
// over a QStandardItemModel holding the same row texts. Run by hand.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <cstdio>

#include "features/invoices/presentation/lists/invoice_list_model.h"

using namespace vt;

namespace {

QList<Invoice> generate(int count) {
  static const char* names[] = {"Drita SH.P.K.", "Alfa Trade", "Çarshia e Vjetër", "Besa Group", "Kosova Food"};
  QList<Invoice> invoices;
  invoices.reserve(count);
  const QDate start(2020, 1, 1);
  for (int i = 0; i < count; ++i) {
    Invoice invoice{.companyId = "c1",
                    .number = QStringLiteral("F-%1-%2").arg(2020 + i % 6).arg(i, 5, 10, QChar('0')),
                    .partnerId = QString::number(i % 500),
                    .partnerName = QString::fromUtf8(names[i % 5]) + QStringLiteral(" %1").arg(i % 500),
                    .date = start.addDays(i % 2000),
                    .dueDate = start.addDays(i % 2000 + 30),
                    .status = static_cast<InvoiceStatus>(i % 5)};
    invoice.lines.push_back(
        InvoiceLine{.quantity = 1.0 + i % 7, .unitPrice = 3.5 + i % 90, .vatRate = VatRate::standard});
    invoices.append(invoice);
  }
  return invoices;
}

double ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = 50'000;
  const QString search = QStringLiteral("besa group 12");
  const QList<Invoice> invoices = generate(count);

  QElapsedTimer timer;
  timer.start();
  InvoiceListModel model;
  model.setInvoices(invoices);
  const double ownLoad = ms(timer);
  timer.restart();
  model.setQuery(InvoiceListQuery{.search = search});
  const double ownFilter = ms(timer);
  const int ownRows = model.rowCount();

  timer.restart();
  QStandardItemModel items;
  for (const Invoice& invoice : invoices) {
    auto* item =
        new QStandardItem(invoice.number + QStringLiteral(" · ") + invoice.partnerName + u' ' + invoice.supplierNumber);
    items.appendRow(item);
  }
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&items);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  const double proxyLoad = ms(timer);
  timer.restart();
  proxy.setFilterFixedString(search);
  const int proxyRows = proxy.rowCount();
  const double proxyFilter = ms(timer);

  std::printf("%d invoices, search \"%s\"\n", count, search.toUtf8().constData());
  std::printf("  list model   load %8.1f ms  search %8.1f ms  (%d rows)\n", ownLoad, ownFilter, ownRows);
  std::printf("  proxy model  load %8.1f ms  search %8.1f ms  (%d rows)\n", proxyLoad, proxyFilter, proxyRows);
  return 0;
}
