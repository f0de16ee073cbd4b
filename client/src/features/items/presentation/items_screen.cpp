#include "features/items/presentation/items_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/item_import.h"
#include "features/items/domain/stock_list.h"
#include "features/items/items_texts.h"
#include "features/items/presentation/item_editor.h"
#include "features/items/presentation/stock_card_sheet.h"
#include "features/reports/reports_module.h"
#include "navigation/app_router.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/icon_view.h"
#include "ui/import_dialog.h"
#include "ui/left_out_rows.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/table_texts.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = items_texts;
namespace {

constexpr int kWide = 760;

QString detailOf(const Item& item, const AppL10n& l10n) {
  QStringList parts;
  if (!item.code.isEmpty()) parts << item.code;
  parts << item.unit << label(item.vatRate, l10n);
  if (item.tracksStock) parts << texts::stockWord.in(l10n) + QStringLiteral(": ") + formatQuantity(item.stock);
  return parts.join(QStringLiteral(" · "));
}

QToolButton* iconButton(const char* name, AppIcon icon, const QString& tip) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromUtf8(name));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setIcon(icon.toIcon(20, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }));
  return button;
}

}  // namespace

QList<Item> listedItems(const QList<Item>& items) {
  QList<Item> listed;
  for (const Item& item : items)
    if (!item.isArchived) listed.append(item);
  std::stable_sort(listed.begin(), listed.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
  return listed;
}

ItemsScreen::ItemsScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("ItemsScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(10);

  stockList_ = new QPushButton;
  stockList_->setObjectName(QStringLiteral("itemsStockList"));
  stockList_->setProperty("variant", "outlined");
  stockList_->setIcon(AppIcon{0xe265}.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(stockList_, &QPushButton::clicked, this, [this] { downloadStockList(); });
  import_ = new QPushButton;
  import_->setObjectName(QStringLiteral("itemsImport"));
  import_->setProperty("variant", "outlined");
  connect(import_, &QPushButton::clicked, this, [this] { importItems(); });
  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("itemNew"));
  add_->setProperty("variant", "filled");
  add_->setIcon(AppIcon{0xe145}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(add_, &QPushButton::clicked, this, [this] { showItemEditor(this, watcher_.container()); });
  header_ = new PageHeader(QString(), QString(), {}, {stockList_, import_, add_}, content);
  column->addWidget(header_);

  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("itemsFailed"));
  failed_->setRetry([this] { watcher_.container().invalidate(itemsStreamProvider); });
  column->addWidget(failed_);
  empty_ = new EmptyState(AppIcon{0xe1a1}, QString(), QString());
  empty_->setObjectName(QStringLiteral("itemsEmpty"));
  column->addWidget(empty_);
  list_ = new QWidget;
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(8);
  column->addWidget(list_);
  column->addStretch(1);

  setScrollingPage(this, content, 1180);
  refresh();
}

void ItemsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = width() >= kWide;
  if (wide != wide_) {
    wide_ = wide;
    shownKey_.clear();
    refresh();
  }
}

void ItemsScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Item>>& items = watcher_.watch(itemsStreamProvider);
  header_->setTitle(texts::pageTitle.in(l10n));
  stockList_->setText(texts::stockListButton.in(l10n));
  import_->setText(texts::import.in(l10n));
  add_->setText(texts::newItem.in(l10n));
  empty_->setMessage(texts::noItems.in(l10n));

  const bool failed = !items.hasValue() && items.hasError();
  failed_->setVisible(failed);
  if (failed) failed_->setError(items.error());
  listed_ = items.hasValue() ? listedItems(*items.valueOrNull()) : QList<Item>{};
  empty_->setVisible(items.hasValue() && listed_.isEmpty());
  list_->setVisible(!listed_.isEmpty());
  stockList_->setEnabled(!listed_.isEmpty());

  QString key = l10n.localeName() + QString::number(wide_);
  for (const Item& item : listed_)
    key += item.id + u'|' + item.name + u'|' + detailOf(item, l10n) + u'|' + QString::number(item.salePrice) + u'|' +
           QString::number(item.isService) + u'\n';
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  const AppTheme& theme = AppTheme::current();
  for (const Item& item : listed_) {
    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* icon = new IconView(item.isService ? AppIcon{0xe869} : AppIcon{0xe1a1}, 24);
    icon->setThemeColour([](const AppTheme& t) { return t.colors().primary; });
    line->addWidget(icon);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* name = new ElidedLabel(item.name);
    setTextStyle(name, TextRole::titleSmall);
    auto* detail = new ElidedLabel(detailOf(item, l10n));
    detail->setObjectName(QStringLiteral("itemDetail"));
    setTextStyle(detail, TextRole::bodySmall);
    words->addWidget(name);
    words->addWidget(detail);
    line->addLayout(words, 1);
    auto* price = new QLabel(formatPrice(item.salePrice));
    price->setObjectName(QStringLiteral("itemPrice"));
    price->setFont(MonoTextStyle::monoStrong(theme).font);
    line->addWidget(price);
    if (wide_) line->addWidget(new AppPill(item.isService ? texts::service.in(l10n) : texts::goodsPill.in(l10n)));
    if (item.tracksStock) {
      QToolButton* card = iconButton("itemStockCard", AppIcon{0xe8d5}, texts::stockCardTooltip.in(l10n));
      connect(card, &QToolButton::clicked, this,
              [this, item] { showStockCard(this, watcher_.container(), router_, item); });
      line->addWidget(card);
    }
    QToolButton* open = iconButton("itemOpenCard", AppIcon{0xf101}, texts::openCard.in(l10n));
    connect(open, &QToolButton::clicked, this, [this, id = item.id] {
      router_.goNamed(routes::cards, {}, {{QStringLiteral("tab"), QStringLiteral("item")}, {QStringLiteral("id"), id}});
    });
    line->addWidget(open);
    auto* view = new AppCard(body, QMargins(14, 10, 10, 10));
    view->setObjectName(QStringLiteral("item:") + item.id);
    view->setOnTap([this, item] { showItemEditor(this, watcher_.container(), item); });
    rows_->addWidget(view);
  }
}

Future<void> ItemsScreen::downloadStockList() {
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return;
  const AsyncValue<QList<Invoice>>& invoices = container.read(invoicesStreamProvider);
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  QPointer<ItemsScreen> self(this);
  try {
    Future<bool> saving = downloadXlsx(this, container,
                                       [company = *company,
                                        invoices = invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{},
                                        items = listed_](XlsxSheetSink& out) {
                                         StockList::write(out, company, invoices, items);
                                       },
                                       QStringLiteral("Lista-e-stokut-") +
                                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    co_await saving;
  } catch (...) {
    if (self) showSnackBar(self, texts::exportFailed.in(*l10n) + errorMessage(std::current_exception()));
  }
}

Future<void> ItemsScreen::importItems() {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  const AsyncValue<QList<Item>>& stored = container.read(itemsStreamProvider);
  // Without the stored items nothing could be matched: no import.
  if (!companyId || !stored.hasValue()) co_return;
  const QList<Item> existing = *stored.valueOrNull();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  auto notes = std::make_shared<QStringList>();
  auto known = std::make_shared<int>(0);
  std::shared_ptr<ItemsRepository> repository = container.read(itemsRepositoryProvider);
  ImportRequest<Item> request{
      .title = texts::importItems.in(*l10n),
      .explanation = texts::importExplanation.in(*l10n),
      .templateSheet = ItemImport::templateSheet(),
      .templateFileName = QStringLiteral("artikujt"),
      .parse =
          [companyId, existing, l10n, notes, known](const ImportedTable& table) {
            QSet<QString> guessedRates;
            auto [parsed, leftOut] = ItemImport::parse(table, *companyId, &guessedRates);
            QList<Item> fresh = ItemImport::newOnly(parsed, existing);
            *notes = leftOutTexts(leftOut, *l10n);
            *known = static_cast<int>(parsed.size() - fresh.size());
            if (*known > 0) notes->append(texts::alreadyThere.in(*l10n).arg(*known));
            if (const qsizetype guessed = ItemImport::countAmong(fresh, guessedRates); guessed > 0)
              notes->append(texts::ratesGuessed.of(*l10n, guessed));
            return std::pair<QList<Item>, int>(fresh, static_cast<int>(leftOut.size()) + *known);
          },
      .describe =
          [l10n](const Item& item) {
            return item.name + QStringLiteral(" · ") + detailOf(item, *l10n) + QStringLiteral(" · ") +
                   formatPrice(item.salePrice);
          },
      .write = [repository](const Item& item) { return repository->upsert(item); },
      .matchNote = table_texts::matchLeftAlone.in(*l10n),
      .onFile = [known] { return *known; },
  };
  QPointer<ItemsScreen> self(this);
  Future<std::optional<QList<Item>>> importing = showImportDialog(this, container, std::move(request));
  const std::optional<QList<Item>> written = co_await importing;
  if (!self || !written) co_return;
  QStringList report{texts::imported.in(*l10n).arg(written->size())};
  report << *notes;
  showSnackBar(self, report.join(QStringLiteral("; ")));
}

}  // namespace vt
