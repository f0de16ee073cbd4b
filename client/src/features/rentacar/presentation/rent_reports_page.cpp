/*
 * Holds two pages built from the rentals and the assets: a monthly report with export, and an
 * archive of sold cars with what each sale brought. Both build their frame once, then let
 * refresh() fill it after the gate has settled. The report keeps its month and its finished table
 * as fields, so the export writes the very table on screen. The archive also reads the invoices
 * and looks up each car's sale there before it builds one card per car.
 */
#include "features/rentacar/presentation/rent_reports_page.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/assets/data/assets_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/desk_texts.h"
#include "features/rentacar/rentacar_texts.h"
#include "features/rentacar/domain/rent_month_report.h"
#include "features/rentacar/domain/rent_report.h"
#include "features/rentacar/domain/sold_vehicles.h"
#include "features/rentacar/presentation/desk_gate.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/month_stepper.h"
#include "ui/report_grid.h"
#include "ui/section_title.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kChart{0xe26b};
constexpr AppIcon kTable{0xe265};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kInventory{0xe1a1};
// Gathers the words of the report table in the current language, so the code that builds the table
// needs no translations of its own. The month becomes part of the title.
AppL10nLike labelsIn(const AppL10n& l10n, const QDate& month) {
  return AppL10nLike{.title = texts::reports.in(l10n) + QStringLiteral(" · ") + formatMonth(month, l10n.localeName()),
                     .subtitle = texts::utilization.in(l10n),
                     .vehicle = texts::vehicle.in(l10n),
                     .rentedDays = texts::rentedDays.in(l10n),
                     .utilization = texts::utilization.in(l10n),
                     .revenue = texts::revenue.in(l10n),
                     .km = texts::km.in(l10n),
                     .depreciation = texts::depreciation.in(l10n),
                     .result = texts::result.in(l10n),
                     .totals = texts::totals.in(l10n)};
}

}  // namespace

RentReportsPage::RentReportsPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("RentReportsPage"));
  const QDate today = QDate::currentDate();
  // The month is held as its first day.
  month_ = QDate(today.year(), today.month(), 1);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* controls = new QWidget(content);
  auto* flow = new FlowLayout(controls, 12);
  // A step changes the month first and refreshes after, since refresh() reads month_ for the cars,
  // the table and the stepper's own text.
  stepper_ = new MonthStepper(month_, QString(), [this](QDate month) {
    month_ = month;
    refresh();
  });
  flow->addWidget(stepper_);
  // Makes one export button; the kind is captured by value because the click comes long after this
  // helper has returned. The names Excel and CSV are the same in every language, so refresh() does
  // not set them.
  const auto button = [&](const char* name, const char* text, AppIcon icon, DownloadKind kind) {
    auto* b = new QPushButton(QString::fromUtf8(text), controls);
    b->setObjectName(QString::fromUtf8(name));
    b->setProperty("variant", "outlined");
    b->setIcon(icon.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
    connect(b, &QPushButton::clicked, this, [this, kind] { exportAs(kind); });
    flow->addWidget(b);
    return b;
  };
  excel_ = button("reportsExcel", "Excel", kTable, DownloadKind::xlsx);
  csv_ = button("reportsCsv", "CSV", kDownload, DownloadKind::csv);
  column->addWidget(controls);

  report_ = new QWidget(content);
  auto* reportColumn = new QVBoxLayout(report_);
  reportColumn->setContentsMargins(0, 0, 0, 0);
  reportColumn->setSpacing(12);
  title_ = new SectionTitle(QString(), nullptr, report_);
  reportColumn->addWidget(title_);
  grid_ = new ReportGrid(ReportTable{}, {}, report_);
  grid_->setObjectName(QStringLiteral("reportsGrid"));
  reportColumn->addWidget(grid_);
  note_ = makeLabel(QString(), TextRole::bodySmall, report_);
  note_->setObjectName(QStringLiteral("reportsLawNote"));
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  reportColumn->addWidget(note_);
  column->addWidget(report_);
  empty_ = new EmptyState(kChart, QString(), QString(), nullptr, content);
  empty_->setObjectName(QStringLiteral("reportsNoVehicles"));
  column->addWidget(empty_);

  gate_ = new DeskGate(
      container, QStringLiteral("reports"),
      [this] {
        watcher_.container().invalidate(rentalsStreamProvider);
        watcher_.container().invalidate(assetsStreamProvider);
      },
      content, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

void RentReportsPage::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const auto& rentals = watcher_.watch(rentalsStreamProvider);
  const auto& assets = watcher_.watch(assetsStreamProvider);
  // The buttons stand only once the lists are in, so no export is made of
  // a month that has not been read.
  if (!gate_->settle(rentals, assets)) return;
  // The list of cars serves only to choose between report and empty state and to size the grid;
  // the table works from the full lists.
  const QList<FixedAsset> cars = RentMonthReport::carsOf(*assets.valueOrNull(), month_);
  // Kept in a field because exportAs() needs it later. The present time goes in along with the
  // month.
  table_ = RentMonthReport::table(labelsIn(l10n, month_), *assets.valueOrNull(), *rentals.valueOrNull(),
                                  month_, QDateTime::currentDateTime());
  // The stepper gets the month's name again on each pass, so it follows both a step and a change
  // of language.
  stepper_->setMonth(month_, formatMonth(month_, l10n.localeName()));
  title_->setTitle(texts::utilization.in(l10n));
  note_->setText(rentacar_texts::fleetLaw.in(l10n));
  empty_->setTitle(texts::noVehicles.in(l10n));
  report_->setVisible(!cars.isEmpty());
  empty_->setVisible(cars.isEmpty());
  grid_->setTable(table_);
  // Each car adds 34 pixels to a fixed 92: with 5 cars the grid is 34 * 5 + 92 = 262 pixels high.
  // The height follows the fleet, so it has to be set again on every refresh.
  grid_->setFixedHeight(34 * static_cast<int>(cars.size()) + 92);
}

// Exports without working anything out again. Table and file name speak of the same month, as the
// stepper sets month_ and then has refresh() rebuild table_.
void RentReportsPage::exportAs(DownloadKind kind) {
  downloadTable(this, watcher_.container(), table_, RentMonthReport::fileName(month_), kind);
}

RentArchivePage::RentArchivePage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("RentArchivePage"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  empty_ = new EmptyState(kInventory, QString(), QString(), nullptr, content);
  empty_->setObjectName(QStringLiteral("archiveEmpty"));
  column->addWidget(empty_);
  list_ = new QWidget(content);
  list_->setObjectName(QStringLiteral("archiveList"));
  auto* listColumn = new QVBoxLayout(list_);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(8);
  column->addWidget(list_);
  // The archive hands its gate three lists to drop instead of the report's two, because its
  // refresh() also waits for the invoices.
  gate_ = new DeskGate(
      container, QStringLiteral("archive"),
      [this] {
        watcher_.container().invalidate(rentalsStreamProvider);
        watcher_.container().invalidate(assetsStreamProvider);
        watcher_.container().invalidate(invoicesStreamProvider);
      },
      content, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

void RentArchivePage::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const auto& rentals = watcher_.watch(rentalsStreamProvider);
  const auto& assets = watcher_.watch(assetsStreamProvider);
  // The sale invoices give the result its net; without them the archive
  // would show a gain that the books do not hold.
  const auto& invoices = watcher_.watch(invoicesStreamProvider);
  if (!gate_->settle(rentals, assets, invoices)) return;
  // An index by id, so that each sale is looked up without a walk through all invoices. It points
  // into the invoice list and is used only within this pass. If an id came twice, the later
  // invoice would replace the earlier.
  QHash<QString, const Invoice*> byId;
  for (const Invoice& invoice : *invoices.valueOrNull()) byId.insert(invoice.id, &invoice);
  // Finds the net of the invoice that stands for a car's sale. A cancelled invoice sends the
  // search on to the next attempt: if attempt 0 is cancelled and attempt 1 is not, the net of
  // attempt 1 counts. The first attempt without an invoice ends the search with no value.
  const auto invoicedNet = [&byId](const FixedAsset& car) -> std::optional<double> {
    for (int attempt = 0;; ++attempt) {
      // QHash gives a null pointer for an id it does not hold, which is what the next line tests.
      const Invoice* invoice = byId.value(vehicleSaleInvoiceId(car, attempt));
      if (!invoice) return std::nullopt;
      if (invoice->status != InvoiceStatus::cancelled) return invoice->net();
    }
  };
  const QList<SoldVehicle> sold = SoldVehicles::of(*assets.valueOrNull(), *rentals.valueOrNull(), invoicedNet);
  empty_->setTitle(texts::nothingSold.in(l10n));
  empty_->setVisible(sold.isEmpty());
  list_->setVisible(!sold.isEmpty());
  auto* listColumn = static_cast<QVBoxLayout*>(list_->layout());
  // All cards are made anew on each pass, so the old ones are cleared first; otherwise every
  // refresh would add the whole list once more.
  clearLayout(listColumn);
  for (const SoldVehicle& entry : sold) {
    const FixedAsset& car = entry.car;
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconView(kInventory, 22, body), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto* title = new ElidedLabel(car.title(), body);
    setTextStyle(title, TextRole::titleSmall);
    middle->addWidget(title);
    QStringList parts;
    // The date of sale is optional and is read only when set; without it the buyer is left out
    // too, as both share one part.
    if (car.soldOn) parts << texts::sold.in(l10n) + formatDate(*car.soldOn) + texts::soldTo.in(l10n) + car.soldTo;
    // The plus binds tighter than the shift, so each label and its value form one part, and the
    // separator falls only between parts.
    parts << texts::purchaseDate.in(l10n) + u' ' + formatDate(car.purchaseDate)
          << texts::cost.in(l10n) + u' ' + formatMoney(car.cost)
          << texts::accumulated.in(l10n) + u' ' + formatMoney(car.accumulated)
          << texts::bookValue.in(l10n) + u' ' + formatMoney(entry.bookValue)
          << texts::days.of(l10n, entry.rentedDays)
          << texts::earned.in(l10n) + u' ' + formatMoney(entry.earned);
    QLabel* detail = makeLabel(parts.join(QStringLiteral(" · ")), TextRole::bodySmall, body);
    detail->setObjectName(QStringLiteral("archiveDetail"));
    detail->setWordWrap(true);
    middle->addWidget(detail);
    row->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    QLabel* price = makeLabel(formatMoney(entry.salePrice), TextRole::bodyMedium, body);
    price->setFont(monoFont(14, 600));
    price->setAlignment(Qt::AlignRight);
    right->addWidget(price);
    // A result of exactly 0 counts as a gain: it gets the plus sign and the gold colour. A loss
    // gets no sign added here and takes the error tone.
    const bool gain = entry.result >= 0;
    QLabel* result = makeLabel(texts::saleResult.in(l10n) + u' ' + (gain ? QStringLiteral("+") : QString()) +
                                   formatMoney(entry.result),
                               TextRole::bodySmall, body);
    result->setObjectName(QStringLiteral("archiveResult"));
    result->setAlignment(Qt::AlignRight);
    if (gain)
      result->setStyleSheet(QStringLiteral("color: %1;").arg(kDeskGold.name()));
    else
      setTone(result, QStringLiteral("error"));
    right->addWidget(result);
    row->addLayout(right);
    auto* card = new AppCard(body, {16, 16, 16, 16});
    card->setObjectName(QStringLiteral("archiveCard"));
    listColumn->addWidget(card);
  }
}

}  // namespace vt
