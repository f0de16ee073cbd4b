#include "features/items/presentation/stock_card_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "ui/empty_state.h"
#include "ui/file_download.h"
#include "ui/form_sheet.h"
#include "ui/report_grid.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = items_texts;
namespace {

QVariant quantity(double value) {
  if (value == 0) return {};
  return value;
}

QVariant money(double value, bool forScreen) {
  if (forScreen) return formatMoney(value, false);
  return value;
}

}  // namespace

ItemCard stockCardOf(const Item& item, const QList<Invoice>& invoices, const QDate& today) {
  return ItemCard::of(item, invoices, QDate(2000, 1, 1), today.addDays(1));
}

ReportTable stockCardTable(const Item& item, const ItemCard& card, const AppL10n& l10n, bool forScreen) {
  ReportTable table;
  table.title = texts::stockCard.in(l10n) + QStringLiteral(" · ") + item.name;
  QStringList subtitle;
  if (!item.code.isEmpty()) subtitle << item.code;
  subtitle << item.unit;
  table.subtitle = subtitle.join(QStringLiteral(" · "));
  table.columns = {{texts::date.in(l10n), ColumnKind::date, 12},   {texts::reference.in(l10n), ColumnKind::text, 14},
                   {texts::subject.in(l10n), ColumnKind::text, 28}, {texts::purchases.in(l10n), ColumnKind::money, {}},
                   {texts::sales.in(l10n), ColumnKind::money, {}},  {texts::in.in(l10n), ColumnKind::number, {}},
                   {texts::out.in(l10n), ColumnKind::number, {}},   {texts::balance.in(l10n), ColumnKind::number, {}}};
  for (const ItemMove& move : card.moves) {
    const bool purchase = move.kind == InvoiceKind::purchase;
    table.rows.append(QVariantList{
        move.date, move.number, move.partnerName,
        purchase ? money(cents((move.qtyIn - move.qtyOut) * move.unitPrice), forScreen) : QVariant(),
        purchase ? QVariant() : money(cents((move.qtyOut - move.qtyIn) * move.unitPrice), forScreen),
        quantity(move.qtyIn), quantity(move.qtyOut), move.balance});
  }
  table.totals = QVariantList{texts::total.in(l10n), QVariant(), QVariant(), QVariant(), QVariant(),
                              card.totalIn(),        card.totalOut(), card.closing};
  return table;
}

QString stockCardFileName(const Item& item) {
  return QStringLiteral("kartela-") + (item.code.isEmpty() ? item.name : item.code);
}

Future<void> showStockCard(QWidget* context, ProviderContainer& container, AppRouter& router, Item item) {
  AppRouter* routerPtr = &router;
  Future<std::optional<ItemMove>> closed = showFormSheet<ItemMove>(
      context, container,
      [&container, item](CloseForm<ItemMove> close) -> QWidget* {
        return new StockCardSheet(container, item, [close](const ItemMove& move) { close(move); });
      },
      960);
  const std::optional<ItemMove> opened = co_await closed;
  if (!opened) co_return;
  routerPtr->goNamed(opened->kind == InvoiceKind::sale ? routes::saleDetail : routes::purchaseDetail,
                     {{QStringLiteral("invoiceId"), opened->invoiceId}});
}

StockCardSheet::StockCardSheet(ProviderContainer& container, Item item, std::function<void(const ItemMove&)> onOpen,
                               QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), item_(std::move(item)), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("stockCard"));
  setMinimumHeight(420);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  auto* head = new QHBoxLayout;
  auto* words = new QVBoxLayout;
  heading_ = makeLabel(QString(), TextRole::titleLarge);
  detail_ = makeLabel(QString(), TextRole::bodyMedium);
  detail_->setObjectName(QStringLiteral("stockCardDetail"));
  setTone(detail_, QStringLiteral("muted"));
  heading_->setWordWrap(true);
  detail_->setWordWrap(true);
  words->addWidget(heading_);
  words->addWidget(detail_);
  head->addLayout(words, 1);
  export_ = new QPushButton;
  export_->setObjectName(QStringLiteral("stockCardExport"));
  export_->setProperty("variant", "outlined");
  export_->setIcon(AppIcon{0xe265}.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(export_, &QPushButton::clicked, this, [this] { exportCard(); });
  head->addWidget(export_, 0, Qt::AlignTop);
  column->addLayout(head);
  grid_ = new ReportGrid(ReportTable{}, [this](int row) {
    if (row >= 0 && row < card_.moves.size() && onOpen_) onOpen_(card_.moves.at(row));
  });
  grid_->setObjectName(QStringLiteral("stockCardGrid"));
  grid_->setMinimumHeight(320);
  column->addWidget(grid_, 1);
  empty_ = new EmptyState(AppIcon{0xe8ee}, QString(), QString());
  empty_->setObjectName(QStringLiteral("stockCardEmpty"));
  column->addWidget(empty_);
  refresh();
}

void StockCardSheet::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  card_ = stockCardOf(item_, invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{}, QDate::currentDate());
  heading_->setText(texts::stockCard.in(l10n));
  QStringList detail{item_.name};
  if (!item_.code.isEmpty()) detail << item_.code;
  detail << texts::stockWord.in(l10n) + QStringLiteral(": ") +
                formatNumber(card_.closing, card_.closing == std::trunc(card_.closing) ? 0 : 2) + u' ' + item_.unit;
  detail_->setText(detail.join(QStringLiteral(" · ")));
  export_->setText(texts::exportExcel.in(l10n));
  export_->setEnabled(!card_.moves.isEmpty());
  empty_->setMessage(texts::noMovement.in(l10n));
  const bool any = !card_.moves.isEmpty();
  grid_->setVisible(any);
  empty_->setVisible(!any);
  if (any) grid_->setTable(stockCardTable(item_, card_, l10n, true));
}

Future<void> StockCardSheet::exportCard() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const ReportTable table = stockCardTable(item_, card_, *l10n);
  QPointer<StockCardSheet> self(this);
  try {
    Future<bool> saving =
        downloadTable(this, container, table, stockCardFileName(item_), DownloadKind::xlsx);
    co_await saving;
  } catch (...) {
    if (self) showSnackBar(self, texts::exportFailed.in(*l10n) + errorMessage(std::current_exception()));
  }
}

}  // namespace vt
