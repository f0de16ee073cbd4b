/*
 * Shows the selected company's assets as cards, with an editor, an import and a button that posts
 * last month. The widgets are built once without texts; refresh() then fills in texts, visibility
 * and cards each time something it watches changes. Edits, imports and postings go to the assets
 * controller, and their results come back through the watched asset list instead of being put into
 * the cards. While waiting, these coroutines hold a subscription to the controller and afterwards
 * check that their widget still exists.
 */
#include "features/assets/presentation/assets_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "features/assets/assets_texts.h"
#include "features/assets/data/assets_repository.h"
#include "features/assets/domain/asset_import.h"
#include "features/assets/domain/depreciation_plan.h"
#include "features/assets/presentation/assets_controller.h"
#include "features/companies/data/selected_company.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/form_sheet.h"
#include "ui/import_dialog.h"
#include "ui/table_texts.h"
#include "ui/left_out_rows.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = assets_texts;
namespace {

constexpr AppIcon kUpload{0xe2c6};
constexpr AppIcon kTrendingDown{0xe8e3};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kFactory{0xf049};

QPushButton* actionButton(const char* name, AppIcon icon, bool filled = false) {
  auto* button = new QPushButton;
  button->setObjectName(QString::fromUtf8(name));
  if (filled) button->setProperty("variant", "filled");
  // The colour is a function of the theme and not a fixed value, and a filled button needs the one
  // meant for its background.
  button->setIcon(icon.toIcon(18, [filled](const AppTheme& look) {
    return filled ? look.colors().onPrimary : look.colors().onSurface;
  }));
  return button;
}

int yearlyPercent(const FixedAsset& asset) {
  // 3 years give 33 and 8 years give 12.5, rounded to 13. A life of 0 or less gives 0 instead of a
  // division by zero.
  return asset.usefulLifeYears <= 0 ? 0 : static_cast<int>(std::round(100.0 / asset.usefulLifeYears));
}

// The editor: name, purchase date, category, cost, useful life and account.
// A failed save shows its error and keeps what was typed.
class AssetForm : public QWidget {
 public:
  // The identifier is settled once, when the form opens, so saving again after a failure writes
  // the same new asset and not a second one. It is read from the member edited_, as the parameter
  // has been moved from by then.
  AssetForm(ProviderContainer& container, QString companyId, std::optional<FixedAsset> edited,
            CloseForm<bool> close)
      : container_(container), companyId_(std::move(companyId)), edited_(std::move(edited)),
        close_(std::move(close)), id_(edited_ ? edited_->id : newId()) {
    setObjectName(QStringLiteral("assetForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(8);
    column->addWidget(makeLabel(edited_ ? edited_->name : texts::newAsset.in(l10n), TextRole::headlineSmall, this));
    auto caption = [&](const InlineText& text) { column->addWidget(makeLabel(text.in(l10n), TextRole::labelMedium, this)); };

    caption(texts::name);
    name_ = new QLineEdit(edited_ ? edited_->name : QString(), this);
    name_->setObjectName(QStringLiteral("assetName"));
    column->addWidget(name_);
    nameError_ = errorLabel();
    column->addWidget(nameError_);

    caption(texts::purchaseDate);
    date_ = new QDateEdit(edited_ ? edited_->purchaseDate : QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("assetDate"));
    date_->setCalendarPopup(true);
    date_->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    column->addWidget(date_);

    caption(texts::category);
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("assetCategory"));
    for (AssetCategory each : allAssetCategories()) category_->addItem(categoryLabel(l10n, each), static_cast<int>(each));
    // Uses the category's value as the row number, which holds only while allAssetCategories()
    // lists the categories in the order of their values, starting at 0. Elsewhere the form reads
    // the item's data, which doesn't depend on the order.
    category_->setCurrentIndex(static_cast<int>(edited_ ? edited_->category : AssetCategory::other));
    column->addWidget(category_);
    QLabel* note = makeLabel(texts::ratesNote.in(l10n), TextRole::bodySmall, this);
    note->setWordWrap(true);
    setTone(note, QStringLiteral("muted"));
    column->addWidget(note);

    auto* pair = new QGridLayout;
    pair->setHorizontalSpacing(12);
    pair->addWidget(makeLabel(texts::cost.in(l10n), TextRole::labelMedium, this), 0, 0);
    pair->addWidget(makeLabel(texts::usefulLife.in(l10n), TextRole::labelMedium, this), 0, 1);
    cost_ = new QLineEdit(edited_ ? formatNumber(edited_->cost) : QStringLiteral("0,00"), this);
    cost_->setObjectName(QStringLiteral("assetCost"));
    // 5 years match the 20 % a year of the category a new asset starts with.
    life_ = new QLineEdit(QString::number(edited_ ? edited_->usefulLifeYears : 5), this);
    life_->setObjectName(QStringLiteral("assetLife"));
    pair->addWidget(cost_, 1, 0);
    pair->addWidget(life_, 1, 1);
    costError_ = errorLabel();
    pair->addWidget(costError_, 2, 0);
    column->addLayout(pair);

    caption(texts::account);
    account_ = new QLineEdit(edited_ ? edited_->account : QStringLiteral("0300"), this);
    account_->setObjectName(QStringLiteral("assetAccount"));
    column->addWidget(account_);

    // activated comes only from a choice by the user, not from setCurrentIndex. Opening an asset
    // therefore leaves its own useful life alone, while picking a category replaces it.
    connect(category_, &QComboBox::activated, this, [this](int index) {
      const auto chosen = static_cast<AssetCategory>(category_->itemData(index).toInt());
      life_->setText(QString::number(years(chosen)));
      // An existing asset keeps its account, the one its disposal entry will credit; only a new
      // asset follows the category.
      if (!edited_) account_->setText(account(chosen));
    });

    failure_ = errorLabel();
    column->addWidget(failure_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setProperty("variant", "text");
    // An empty answer means cancelled, while save() answers true.
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    save_ = new QPushButton(texts::save.in(l10n), this);
    save_->setObjectName(QStringLiteral("assetSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(cancel);
    buttons->addWidget(save_);
    column->addLayout(buttons);
    name_->setFocus();
  }

 private:
  QLabel* errorLabel() {
    QLabel* label = makeLabel(QString(), TextRole::bodySmall, this);
    label->setWordWrap(true);
    setTone(label, QStringLiteral("error"));
    // Hidden until show() has a message for it, so a form without errors gives it no room.
    label->hide();
    return label;
  }

  // Without a message the label is emptied and hidden, so a corrected field loses its old error at
  // the next save.
  static void show(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
  }

  Future<void> save() {
    const Validators check(container_.read(appL10nProvider));
    // Both fields are checked before either result is acted on, so the user sees both problems at
    // once.
    const std::optional<QString> nameProblem = check.required(name_->text());
    const std::optional<QString> costProblem = check.amount(cost_->text());
    show(nameError_, nameProblem);
    show(costError_, costProblem);
    if (nameProblem || costProblem) co_return;
    bool whole = false;
    // `whole` turns false for text that is no whole number, such as an empty field or 4.5, and the
    // life then falls back to 5 years below. A typed 0 is accepted and means no depreciation.
    const int life = life_->text().trimmed().toInt(&whole);
    // Starting from the edited asset keeps what the form doesn't show, such as the accumulated
    // value, the last posted month and the vehicle fields.
    FixedAsset asset = edited_.value_or(FixedAsset{});
    asset.id = id_;
    asset.companyId = companyId_;
    asset.name = name_->text().trimmed();
    asset.purchaseDate = date_->date();
    asset.cost = parseAmount(cost_->text());
    asset.usefulLifeYears = whole ? life : 5;
    asset.category = static_cast<AssetCategory>(category_->currentData().toInt());
    asset.account = account_->text().trimmed();
    // The form can be closed and deleted during the save, and this pointer turns null when that
    // happens.
    QPointer<AssetForm> alive(this);
    // Stops a second click from starting another save while this one is going.
    save_->setEnabled(false);
    // Keeps the controller and its state in use until the end of this function, so the error text
    // read below is still there.
    auto holding = container_.listen(assetsControllerProvider, {});
    Future<bool> saving = container_.notifier(assetsControllerProvider).save(asset);
    const bool done = co_await saving;
    // With the form gone, its members, container_ included, must not be touched any more.
    if (!alive) co_return;
    save_->setEnabled(true);
    if (done) {
      // Closing may delete the form, so nothing of it is used after this call.
      close_(true);
      co_return;
    }
    show(failure_, texts::notSaved.in(*container_.read(appL10nProvider)) +
                       container_.read(assetsControllerProvider).errorText());
  }

  ProviderContainer& container_;
  QString companyId_;
  // Empty for a new asset. It also decides whether a change of category may replace the account.
  std::optional<FixedAsset> edited_;
  CloseForm<bool> close_;
  // Must stay declared after edited_, since members are initialised in this order and its value is
  // taken from there.
  QString id_;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QDateEdit* date_ = nullptr;
  QComboBox* category_ = nullptr;
  QLineEdit* cost_ = nullptr;
  QLabel* costError_ = nullptr;
  QLineEdit* life_ = nullptr;
  QLineEdit* account_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace

QString categoryLabel(const AppL10n& l10n, AssetCategory category) {
  switch (category) {
    case AssetCategory::buildings:
      return InlineText{"Buildings and structures (5 %)", "Ndërtesa dhe objekte (5 %)", "Zgrade i objekti (5 %)"}.in(l10n);
    case AssetCategory::machinery:
      return InlineText{"Plant and machinery (10 %)", "Makineri dhe impiante (10 %)", "Mašine i postrojenja (10 %)"}
          .in(l10n);
    case AssetCategory::vehicles:
      return InlineText{"Vehicles (20 %)", "Automjete (20 %)", "Vozila (20 %)"}.in(l10n);
    case AssetCategory::equipment:
      return InlineText{"Computers and equipment (20 %)", "Kompjuterë dhe pajisje (20 %)", "Računari i oprema (20 %)"}
          .in(l10n);
    case AssetCategory::furniture:
      return InlineText{"Furniture (20 %)", "Mobilje (20 %)", "Nameštaj (20 %)"}.in(l10n);
    case AssetCategory::land:
      return InlineText{"Land (not depreciated)", "Tokë (nuk zhvlerësohet)", "Zemljište (ne amortizuje se)"}.in(l10n);
    case AssetCategory::other:
      // Leaves the switch for the return below, which also answers for a value outside the
      // enumeration. Without a default label, compilers can warn when a new category isn't
      // handled.
      break;
  }
  return InlineText{"Other (20 %)", "Tjetër (20 %)", "Ostalo (20 %)"}.in(l10n);
}

QList<FixedAsset> listedAssets(const QList<FixedAsset>& assets) {
  QList<FixedAsset> listed;
  for (const FixedAsset& asset : assets)
    if (!asset.isDisposed) listed.append(asset);
  // The sort is stable, so assets of the same name keep the order they came in. Names are compared
  // by character code, which puts "Zebra" before "apple".
  std::stable_sort(listed.begin(), listed.end(),
                   [](const FixedAsset& a, const FixedAsset& b) { return QString::compare(a.name, b.name) < 0; });
  return listed;
}

// Expects the first day of a month, like depreciatedThrough. With lastMonth at 1 May, an asset
// posted through 1 April needs posting and one at 1 May doesn't; passing 31 May would make both
// look behind.
bool anyNeedsPosting(const QList<FixedAsset>& listed, const QDate& lastMonth) {
  return std::any_of(listed.begin(), listed.end(), [&](const FixedAsset& asset) {
    return !asset.isFullyDepreciated() && (!asset.depreciatedThrough || *asset.depreciatedThrough < lastMonth);
  });
}

AssetsScreen::AssetsScreen(ProviderContainer& container, AppRouter&, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("AssetsScreen"));
  // Has to come before refresh(), which writes into the widgets made here.
  build();
  refresh();
}

void AssetsScreen::build() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  import_ = actionButton("assetsImport", kUpload);
  connect(import_, &QPushButton::clicked, this, [this] { importList(); });
  post_ = actionButton("assetsPost", kTrendingDown);
  connect(post_, &QPushButton::clicked, this, [this] { postLastMonth(); });
  add_ = actionButton("assetsNew", kAdd, true);
  connect(add_, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
  // Title and subtitle stay empty here, as do the button texts. refresh() sets them, so a change
  // of language reaches them without a rebuild.
  header_ = new PageHeader(QString(), QString(), {}, {import_, post_, add_}, content);
  column->addWidget(header_);
  note_ = makeLabel(QString(), TextRole::bodySmall);
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);
  failed_ = new ErrorView(watcher_.container());
  failed_->setObjectName(QStringLiteral("assetsFailed"));
  // Invalidating the provider makes the list be read anew; the watcher then brings the result to
  // refresh().
  failed_->setRetry([this] { watcher_.container().invalidate(assetsStreamProvider); });
  column->addWidget(failed_);
  empty_ = new EmptyState(kFactory, QString(), QString());
  empty_->setObjectName(QStringLiteral("assetsEmpty"));
  column->addWidget(empty_);
  // Only the contents of this layout are replaced later; the widgets around it stay for the life
  // of the screen.
  cards_ = new QVBoxLayout;
  cards_->setSpacing(10);
  column->addLayout(cards_);
  // Takes the spare height, so a few cards stay at the top and don't spread out.
  column->addStretch(1);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(new PageBody(content, 1180));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
}

void AssetsScreen::refresh() {
  // The values fetched through watch here are the ones whose changes call refresh() again, so
  // anything new the screen depends on has to be watched as well.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<QString> companyId = watcher_.watch(selectedCompanyIdProvider);
  const AsyncValue<QList<FixedAsset>>& assets = watcher_.watch(assetsStreamProvider);
  const bool running = watcher_.watch(assetsControllerProvider).isLoading();
  // Taken anew at each refresh, as the date itself is not watched. A screen left open over the
  // turn of the month moves on at its next refresh.
  const QDate lastMonth = depreciation::lastMonthBefore(QDate::currentDate());

  header_->setTitle(texts::fixedAssets.in(l10n));
  header_->setSubtitle(texts::depreciationSubtitle.in(l10n));
  import_->setText(texts::importList.in(l10n));
  // Imported assets are given the company's id, so without a selected company there is nothing to
  // import into.
  import_->setEnabled(companyId.has_value());
  post_->setText(texts::postDepreciationFor.in(l10n) + formatMonth(lastMonth, l10n.localeName()));
  add_->setText(texts::newAsset.in(l10n));
  note_->setText(texts::postsItself.in(l10n));
  empty_->setTitle(texts::noAssets.in(l10n));

  // A read that failed before any list came is its error, with a retry.
  const bool failed = !assets.hasValue() && assets.hasError();
  failed_->setVisible(failed);
  if (failed) failed_->setError(assets.error());
  // When a reload fails but an earlier list is still held, that list stays on show and the error
  // view stays hidden.
  const QList<FixedAsset> listed = assets.valueOrNull() ? listedAssets(*assets.valueOrNull()) : QList<FixedAsset>{};
  post_->setVisible(anyNeedsPosting(listed, lastMonth));
  // Visibility says whether there is something to post, while this blocks a second posting during
  // any command of the controller.
  post_->setEnabled(!running);
  empty_->setVisible(!failed && listed.isEmpty());

  // The locale opens the key because the cards' texts are translated, so a new language rebuilds
  // them even when no asset has changed.
  QString key = l10n.localeName();
  for (const FixedAsset& asset : listed)
    key += u'|' + asset.id + asset.name + QString::number(asset.cost) + QString::number(asset.accumulated) +
           QString::number(asset.usefulLifeYears) + asset.account + isoDate(asset.purchaseDate) +
           (asset.depreciatedThrough ? isoDate(*asset.depreciatedThrough) : QString()) +
           QString::number(static_cast<int>(asset.category));
  // A refresh caused by something else, such as a command starting or ending, leaves the cards
  // standing. Whatever must happen at every refresh belongs above this line, and a field newly
  // shown in card() has to join the key, or a change to it alone would not appear.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(cards_);
  for (const FixedAsset& asset : listed) cards_->addWidget(card(asset, l10n));
}

QWidget* AssetsScreen::card(const FixedAsset& asset, const AppL10n& l10n) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  QLabel* name = makeLabel(asset.name, TextRole::titleSmall);
  top->addWidget(name, 1);
  // The book value as posted, so it falls when a month is posted and not as the schedule moves on.
  auto* value = new QLabel(formatMoney(cents(asset.cost - asset.accumulated)));
  value->setObjectName(QStringLiteral("assetBookValue"));
  value->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  top->addWidget(value);
  column->addLayout(top);
  // Borrows the first word of the useful life label as the unit behind the number of years, so
  // rewording that label changes the cards as well.
  const QString lifeWord = texts::usefulLife.in(l10n).section(u' ', 0, 0).toLower();
  const QStringList parts = {
      asset.purchaseDate.toString(QStringLiteral("dd.MM.yyyy")),
      texts::cost.in(l10n) + u' ' + formatMoney(asset.cost),
      categoryLabel(l10n, asset.category),
      QString::number(asset.usefulLifeYears) + u' ' + lifeWord,
      QString::number(yearlyPercent(asset)) + texts::percentAYear.in(l10n),
      texts::monthly.in(l10n).toLower() + u' ' + formatMoney(asset.monthly()),
      texts::account.in(l10n) + u' ' + asset.account,
  };
  QLabel* facts = makeLabel(parts.join(QStringLiteral(" · ")), TextRole::bodySmall);
  facts->setWordWrap(true);
  setTone(facts, QStringLiteral("muted"));
  column->addWidget(facts);
  auto* progress = new QProgressBar;
  progress->setRange(0, 1000);
  progress->setTextVisible(false);
  progress->setFixedHeight(6);
  // The share is of the cost and not of the depreciable base: with a cost of 1000 and a residual
  // value of 100, a fully depreciated asset stops at 0.9, or 900 on the bar. A cost of 0 would
  // divide by zero and is shown as empty, and the clamp keeps the value within the bar's range.
  const double share = asset.cost == 0 ? 0 : std::clamp(asset.accumulated / asset.cost, 0.0, 1.0);
  progress->setValue(static_cast<int>(std::round(share * 1000)));
  column->addWidget(progress);
  QString accumulated = texts::accumulated.in(l10n) + u' ' + formatMoney(asset.accumulated);
  if (asset.depreciatedThrough)
    accumulated += QStringLiteral(" · ") + formatMonth(*asset.depreciatedThrough, l10n.localeName());
  column->addWidget(makeLabel(accumulated, TextRole::bodySmall));
  auto* card = new AppCard(body);
  card->setObjectName(QStringLiteral("assetCard:") + asset.id);
  // The asset is captured as a copy, because the list it comes from is gone once refresh()
  // returns. The editor therefore opens with the values the card was built from.
  card->setOnTap([this, asset] { edit(asset); });
  return card;
}

// Without an asset the form creates a new one. The argument is taken by value, as the coroutine
// outlives the click that started it.
Future<void> AssetsScreen::edit(std::optional<FixedAsset> asset) {
  ProviderContainer& container = watcher_.container();
  // Read once on opening, so the form saves into this company even if another is selected in the
  // meantime.
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      this, container,
      [&container, companyId, asset](CloseForm<bool> close) -> QWidget* {
        return new AssetForm(container, *companyId, asset, std::move(close));
      },
      560);
  // The answer isn't needed, since a saved asset arrives through the watched list.
  co_await shown;
}

Future<void> AssetsScreen::importList() {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Shared between the parse function, which runs while the dialog is open, and the report written
  // after it has closed.
  auto leftOut = std::make_shared<QList<LeftOutRow>>();
  ImportRequest<FixedAsset> request{
      .title = texts::importTitle.in(l10n),
      .explanation = texts::importExplanation.in(l10n),
      .templateSheet = AssetImport::templateSheet(),
      .templateFileName = AssetImport::templateFileName(),
      .parse =
          [companyId, leftOut](const ImportedTable& table) {
            auto [assets, left] = AssetImport::parse(table, *companyId);
            *leftOut = left;
            // The dialog gets the left-out rows only as a number. The rows themselves are kept in
            // leftOut, where parsing another file replaces those of the one before.
            return std::pair<QList<FixedAsset>, int>(assets, static_cast<int>(left.size()));
          },
      .describe =
          [&l10n](const FixedAsset& asset) {
            return asset.name + QStringLiteral(" · ") + formatMoney(asset.cost) + QStringLiteral(" · ") +
                   QString::number(asset.usefulLifeYears) + texts::yearsShort.in(l10n);
          },
      .write = {},
      .matchNote = table_texts::matchUpdates.in(l10n),
  };
  QPointer<AssetsScreen> alive(this);
  // The request carries no write function; the accepted assets come back here and are written by
  // the controller below.
  Future<std::optional<QList<FixedAsset>>> accepted = showImportDialog(this, container, std::move(request));
  const std::optional<QList<FixedAsset>> assets = co_await accepted;
  // No list means the dialog was closed without accepting, and then nothing is written.
  if (!assets || !alive) co_return;
  auto holding = container.listen(assetsControllerProvider, {});
  Future<bool> merging = container.notifier(assetsControllerProvider).importAssets(*assets);
  const bool done = co_await merging;
  if (!alive) co_return;
  // Fetched again because the language may have changed since the dialog was opened.
  const AppL10n& now = *container.read(appL10nProvider);
  QStringList report{texts::rowsImported.of(now, assets->size())};
  // Adds why rows were left out, so the message accounts for them next to the number imported.
  report << leftOutTexts(*leftOut, now);
  showSnackBar(this, done ? report.join(QStringLiteral("; "))
                          : texts::notSaved.in(now) + container.read(assetsControllerProvider).errorText());
}

// On any day in June this forces May. Earlier months that are still unposted go along with it, as
// monthsToForce() lists them too.
Future<void> AssetsScreen::postLastMonth() {
  ProviderContainer& container = watcher_.container();
  QPointer<AssetsScreen> alive(this);
  // Keeps the controller's state until the message is built, which on failure takes its error text
  // from there.
  auto holding = container.listen(assetsControllerProvider, {});
  Future<bool> posting =
      container.notifier(assetsControllerProvider).postMonth(depreciation::lastMonthBefore(QDate::currentDate()));
  const bool done = co_await posting;
  // The posting goes on even if the screen is left; only the message is dropped then.
  if (!alive) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  showSnackBar(this, done ? texts::depreciationPosted.in(l10n)
                          : texts::notPosted.in(l10n) + container.read(assetsControllerProvider).errorText());
}

}  // namespace vt
