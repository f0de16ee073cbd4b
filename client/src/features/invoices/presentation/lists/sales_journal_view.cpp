/*
 * Turns journal rows into a report table and shows it in a grid with a spreadsheet export.
 * setInvoices() is the way in: it groups the invoices into rows, builds the table with
 * salesJournalTable() and keeps it in table_. Grid and export both draw on that one table, so the
 * file holds the figures last set on screen.
 */
#include "features/invoices/presentation/lists/sales_journal_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/invoices/presentation/lists/invoice_list_texts.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/l10n/app_l10n.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"
#include "ui/empty_state.h"
#include "ui/file_download.h"
#include "ui/report_grid.h"

namespace vt {
namespace texts = invoice_list_texts::journal;
namespace {

// The other rates get a net column but no VAT column. Header, rows and totals must all ask this
// same question, or their cells shift against each other.
bool hasVatColumn(VatRate rate) { return rate == VatRate::standard || rate == VatRate::reduced; }

// A day without sales at a rate has no entry for it; zero keeps its cell in place.
double valueAt(const std::map<VatRate, double>& amounts, VatRate rate) {
  const auto found = amounts.find(rate);
  return found == amounts.end() ? 0.0 : found->second;
}

}  // namespace

// Cells are matched to columns by position: day, count, nets, VAT, then four amounts. With the
// standard rate and one rate without VAT that makes 2 + 2 + 1 + 4 = 9 cells in each row and in the
// totals.
ReportTable salesJournalTable(const std::vector<SalesJournalRow>& rows, const AppL10n& l10n) {
  const std::vector<VatRate> rates = SalesJournal::ratesIn(rows);
  ReportTable table;
  table.title = texts::title.in(l10n);
  table.columns = {{texts::day.in(l10n), ColumnKind::date, 12.0}, {texts::count.in(l10n), ColumnKind::number, 8.0}};
  for (VatRate rate : rates) table.columns.append({texts::net.in(l10n) + u' ' + label(rate, l10n), ColumnKind::money});
  for (VatRate rate : rates)
    if (hasVatColumn(rate)) table.columns.append({texts::vat.in(l10n) + u' ' + label(rate, l10n), ColumnKind::money});
  for (const InlineText& word : {texts::total, texts::cash, texts::bank, texts::unpaid})
    table.columns.append({word.in(l10n), ColumnKind::money});

  int count = 0;
  std::map<VatRate, double> nets;
  std::map<VatRate, double> vats;
  double gross = 0, cash = 0, other = 0, unpaid = 0;
  for (const SalesJournalRow& row : rows) {
    QVariantList cells{row.date, row.count};
    for (VatRate rate : rates) cells.append(valueAt(row.netByRate, rate));
    for (VatRate rate : rates)
      if (hasVatColumn(rate)) cells.append(valueAt(row.vatByRate, rate));
    // What is neither cash nor other money is unpaid: 100 gross with 60 cash and 15 other leaves
    // 25. The other amount fills the bank column.
    const double rowUnpaid = cents(row.gross - row.cash - row.other);
    cells << row.gross << row.cash << row.other << rowUnpaid;
    table.rows.append(cells);
    count += row.count;
    for (VatRate rate : rates) {
      // A rate's first access creates its sum at zero. VAT is summed for all rates, but just those
      // with a column reach the totals.
      nets[rate] += valueAt(row.netByRate, rate);
      vats[rate] += valueAt(row.vatByRate, rate);
    }
    gross += row.gross;
    cash += row.cash;
    other += row.other;
    unpaid += rowUnpaid;
  }
  QVariantList totals{texts::total.in(l10n), count};
  for (VatRate rate : rates) totals.append(cents(nets[rate]));
  for (VatRate rate : rates)
    if (hasVatColumn(rate)) totals.append(cents(vats[rate]));
  totals << cents(gross) << cents(cash) << cents(other) << cents(unpaid);
  table.totals = totals;
  return table;
}

SalesJournalView::SalesJournalView(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("salesJournalView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  export_ = new QPushButton;
  export_->setObjectName(QStringLiteral("salesJournalExport"));
  export_->setProperty("variant", "outlined");
  export_->setIcon(AppIcon{0xe265}.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  // Reads table_ at the moment of the click, not when connected, so it exports the current table.
  connect(export_, &QPushButton::clicked, this, [this] {
    downloadTable(this, container_, table_, QStringLiteral("ditari-i-shitjeve"), DownloadKind::xlsx);
  });
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  bar->addWidget(export_);
  column->addLayout(bar);
  grid_ = new ReportGrid(ReportTable{});
  grid_->setFitToContent(true);
  grid_->setMinimumHeight(320);
  // Amounts are never cut: narrower than its columns, the card scrolls sideways.
  sideways_ = new QScrollArea;
  sideways_->setFrameShape(QFrame::NoFrame);
  sideways_->setWidgetResizable(true);
  sideways_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sideways_->setWidget(grid_);
  // With the vertical bar switched off, the area must be at least as high as the grid's 320, or
  // the lower part could not be reached.
  sideways_->setMinimumHeight(340);
  column->addWidget(sideways_, 1);
  empty_ = new EmptyState(AppIcon{0xe935}, QString(), QString());
  column->addWidget(empty_);
}

void SalesJournalView::setInvoices(const QList<Invoice>& invoices, const AppL10n& l10n) {
  const std::vector<SalesJournalRow> rows = SalesJournal::rows(invoices);
  // Stored even when there are no rows, so table() never returns the figures of an earlier list.
  table_ = salesJournalTable(rows, l10n);
  export_->setText(invoice_list_texts::exportExcel.in(l10n));
  empty_->setTitle(invoice_list_texts::emptyTitle.in(l10n));
  const bool none = rows.empty();
  export_->setVisible(!none);
  sideways_->setVisible(!none);
  empty_->setVisible(none);
  // Without rows the grid keeps its old content, which is not seen because its scroll area is
  // hidden.
  if (!none) grid_->setTable(table_);
}

}  // namespace vt
