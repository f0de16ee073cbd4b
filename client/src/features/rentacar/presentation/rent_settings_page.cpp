/*
 * Shows and edits the rental settings of the selected company in five cards, and prices a trial
 * rental with them. refresh() takes the stored settings into settings_ and redraws the page. The
 * edit handlers hand their differences to change(), which builds the next settings from settings_,
 * shows them at once and queues them, and drain() saves the queue in order. Until the company's
 * data catches up, saving_ holds the edited settings, so a refresh in between does not bring old
 * values back. A failed save drops the queue and returns the page to the stored settings.
 */
#include "features/rentacar/presentation/rent_settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/assets/data/assets_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/rentacar/desk_texts.h"
#include "features/rentacar/domain/test_quote.h"
#include "features/rentacar/presentation/rent_shared.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/date_field.h"
#include "ui/flow_layout.h"
#include "ui/labelled_field.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kDelete{0xe872};

// The object name matters beyond lookup: captioned() derives the caption's name from it, so
// "settingsDeposit" gets a label named "settingsDepositCaption".
QLineEdit* field(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

QToolButton* deleteButton(const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setIcon(kDelete.toIcon(18, [](const AppTheme& look) { return look.muted(); }));
  return button;
}

QPushButton* tonal(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setProperty("variant", "tonal");
  return button;
}

// An amount typed: none for an empty field, the message for one that is
// not a number or below 0 (a percentage: outside 0 to 100).
struct Reading {
  // At most one of the two is set. Both are empty for an empty field, which callers turn into 0
  // with value_or(0).
  std::optional<double> value;
  std::optional<QString> problem;
};

// Validation comes before parsing, so a value is handed back only for text that passed the check.
// With `percentage`, "120" comes back as a problem; without it, "120" is a plain amount.
Reading amountOf(const AppL10n& l10n, const QLineEdit* edit, bool percentage = false) {
  const QString text = edit->text().trimmed();
  if (text.isEmpty()) return {};
  // The validators are built for the page's current language, because their message is shown to
  // the user unchanged.
  const Validators check(lookupAppL10n(l10n.localeName()));
  if (std::optional<QString> problem = percentage ? check.percent(text) : check.nonNegativeAmount(text))
    return {std::nullopt, std::move(problem)};
  return {parseAmountOrNull(text), std::nullopt};
}

// A whole number typed: `readable` false for text that is none; `value`
// 0 for an empty field.
struct Whole {
  bool readable = true;
  int value = 0;
  // Tells an empty field from a typed 0, as `value` is 0 for both.
  bool typed = false;
};

// Spaces around the number are ignored. "7" gives 7, while "3.5", "7 days", "-2" and a number too
// large for an int all come back as not readable.
Whole wholeOf(const QLineEdit* edit) {
  const QString text = edit->text().trimmed();
  if (text.isEmpty()) return {};
  bool ok = false;
  const int value = text.toInt(&ok);
  // The failed conversion and the negative number share one result, so a caller has a single flag
  // to test before using `value`.
  if (!ok || value < 0) return {false, 0, true};
  return {true, value, true};
}

// Joins the parts of a rule into one line: kind with its percentage or daily rate, then the cars
// it covers, the minimum days and the dates. A 10 % discount for the whole fleet from 7 days
// without dates has three parts, the last ending in 7.
QString ruleLine(const AppL10n& l10n, const PriceRule& rule, const QList<FixedAsset>& fleet) {
  QStringList parts;
  if (rule.kind == PriceRuleKind::discount)
    parts << texts::discountKind.in(l10n) + QStringLiteral(": ") + formatNumber(rule.percentOff, 0) +
                 QStringLiteral(" %");
  else
    parts << texts::seasonalKind.in(l10n) + QStringLiteral(": ") + formatMoney(rule.dailyRate) +
                 texts::perDay.in(l10n);
  // A single car takes precedence over a class: when the rule names both, only the car is shown.
  if (!rule.vehicleId.isEmpty()) {
    const auto car = std::find_if(fleet.begin(), fleet.end(),
                                  [&rule](const FixedAsset& asset) { return asset.id == rule.vehicleId; });
    // The fleet passed in holds only cars not disposed of, so a rule for a car that has left it
    // falls back to showing the id.
    parts << (car == fleet.end() ? rule.vehicleId : car->title());
  } else {
    parts << (rule.vehicleClass.isEmpty() ? texts::allVehicles.in(l10n) : rule.vehicleClass);
  }
  // A minimum of 1 excludes no rental, so it is left out of the line.
  if (rule.minDays > 1) parts << texts::minDays.in(l10n) + u' ' + QString::number(rule.minDays);
  // One open end leaves its side of the dash blank; with both ends open the whole part is omitted.
  if (rule.from || rule.to)
    parts << (rule.from ? formatDate(*rule.from) : QString()) + QStringLiteral(" – ") +
                 (rule.to ? formatDate(*rule.to) : QString());
  return parts.join(QStringLiteral(" · "));
}

// A car as a choice of a drop-down of fixed width: its title cut with an
// ellipsis to the box, whole in the tooltip.
void addCar(QComboBox* box, const FixedAsset& car) {
  // Reads the box's present width, so the fixed width has to be set before cars are added. A box
  // 170 wide with icons 16 wide leaves 170 - 16 - 36 = 118 for the text.
  const int room = box->width() - box->iconSize().width() - 36;
  // The id goes in as the item's data; selections are read and restored by it, since the shown
  // title may be cut and two cars may share one.
  box->addItem(box->fontMetrics().elidedText(car.title(), Qt::ElideRight, room), car.id);
  box->setItemData(box->count() - 1, car.title(), Qt::ToolTipRole);
}

// Wraps `body` in a titled card and hands the empty title label back through `title`. The label is
// named after the card plus "Title", and refresh() finds it by that same rule to set its text, so
// the suffix must stay the same in both places.
QWidget* section(const char* name, QLabel** title, QWidget* body) {
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  *title = makeLabel(QString(), TextRole::titleSmall, inner);
  (*title)->setObjectName(QString::fromUtf8(name) + QStringLiteral("Title"));
  column->addWidget(*title);
  column->addWidget(body);
  auto* card = new AppCard(inner, {16, 16, 16, 16});
  card->setObjectName(QString::fromUtf8(name));
  return card;
}

}  // namespace

// Puts a caption on a field and registers it in captions_, so that refresh() can set its text
// again when the language changes. Only the address of `caption` is kept, so it must outlive the
// page. `name` replaces the field's own object name as the base of the label's name; the date
// fields pass it explicitly.
QWidget* RentSettingsPage::captioned(const InlineText& caption, QWidget* field, QLabel* problem, bool euro,
                                     const QString& name) {
  auto* label = new QLabel;
  label->setObjectName((name.isEmpty() ? field->objectName() : name) + QStringLiteral("Caption"));
  captions_.append({label, &caption, euro});
  return labelledField(label, field, problem);
}

RentSettingsPage::RentSettingsPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("RentSettingsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  unreadable_ = problemLabel(QStringLiteral("settingsUnreadable"), this);
  column->addWidget(unreadable_);
  failure_ = problemLabel(QStringLiteral("settingsFailure"), this);
  column->addWidget(failure_);

  // Settings.
  auto* basics = new QWidget;
  // The two fields wrap under each other in a narrow column.
  auto* basicsRow = new FlowLayout(basics, 8);
  deposit_ = field("settingsDeposit", basics);
  depositProblem_ = problemLabel(QStringLiteral("settingsDepositProblem"), basics);
  km_ = field("settingsKm", basics);
  kmProblem_ = problemLabel(QStringLiteral("settingsKmProblem"), basics);
  QPushButton* save = tonal("settingsSave", basics);
  deposit_->setFixedWidth(160);
  km_->setFixedWidth(160);
  basicsRow->addWidget(captioned(texts::standardDeposit, deposit_, depositProblem_, true));
  basicsRow->addWidget(captioned(texts::kmPerDay, km_, kmProblem_));
  basicsRow->addWidget(save);
  basicsRow->setAlignment(save, Qt::AlignBottom);
  // The button checks and saves both fields, while Enter in one field saves that field alone and
  // leaves the other as stored.
  connect(save, &QPushButton::clicked, this, [this] { saveDeposit(true, true); });
  connect(deposit_, &QLineEdit::returnPressed, this, [this] { saveDeposit(true, false); });
  connect(km_, &QLineEdit::returnPressed, this, [this] { saveDeposit(false, true); });

  // Locations.
  auto* places = new QWidget;
  auto* placesColumn = new QVBoxLayout(places);
  placesColumn->setContentsMargins(0, 0, 0, 0);
  noLocations_ = makeLabel(QString(), TextRole::bodySmall, places);
  setTone(noLocations_, QStringLiteral("muted"));
  placesColumn->addWidget(noLocations_);
  locationChips_ = new QWidget(places);
  locationChips_->setObjectName(QStringLiteral("settingsLocations"));
  new FlowLayout(locationChips_, 6);
  placesColumn->addWidget(locationChips_);
  auto* addPlace = new QHBoxLayout;
  location_ = field("settingsLocation", places);
  QPushButton* addLocationButton = tonal("settingsAddLocation", places);
  addLocationButton->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  addPlace->addWidget(captioned(texts::addLocation, location_), 1);
  addPlace->addWidget(addLocationButton, 0, Qt::AlignBottom);
  placesColumn->addLayout(addPlace);
  connect(addLocationButton, &QPushButton::clicked, this, [this] { addLocation(); });
  connect(location_, &QLineEdit::returnPressed, this, [this] { addLocation(); });

  // Extras.
  auto* extras = new QWidget;
  auto* extrasColumn = new QVBoxLayout(extras);
  extrasColumn->setContentsMargins(0, 0, 0, 0);
  noExtras_ = makeLabel(QString(), TextRole::bodySmall, extras);
  setTone(noExtras_, QStringLiteral("muted"));
  extrasColumn->addWidget(noExtras_);
  extrasList_ = new QVBoxLayout;
  extrasColumn->addLayout(extrasList_);
  auto* extraFields = new QWidget(extras);
  auto* addExtraRow = new FlowLayout(extraFields, 8);
  extraName_ = field("settingsExtraName", extras);
  extraPrice_ = field("settingsExtraPrice", extras);
  perDay_ = new QPushButton(extras);
  perDay_->setObjectName(QStringLiteral("settingsExtraPerDay"));
  perDay_->setCheckable(true);
  // Set before the signal is connected: toggled would otherwise call refresh() while the widgets
  // created further down do not exist yet.
  perDay_->setChecked(true);
  perDay_->setProperty("variant", "outlined");
  // The button's own text says how the extra is charged, so each toggle needs a refresh to reword
  // it.
  connect(perDay_, &QPushButton::toggled, this, [this] { refresh(); });
  QPushButton* addExtraButton = tonal("settingsAddExtra", extras);
  addExtraButton->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  extraName_->setFixedWidth(200);
  extraPrice_->setFixedWidth(130);
  addExtraRow->addWidget(captioned(texts::addExtra, extraName_));
  addExtraRow->addWidget(captioned(texts::pricePerDay, extraPrice_, nullptr, true));
  addExtraRow->addWidget(perDay_);
  addExtraRow->addWidget(addExtraButton);
  addExtraRow->setAlignment(perDay_, Qt::AlignBottom);
  addExtraRow->setAlignment(addExtraButton, Qt::AlignBottom);
  extrasColumn->addWidget(extraFields);
  extraProblem_ = problemLabel(QStringLiteral("settingsExtraProblem"), extras);
  extrasColumn->addWidget(extraProblem_);
  connect(addExtraButton, &QPushButton::clicked, this, [this] { addExtra(); });

  // Price rules.
  auto* rules = new QWidget;
  auto* rulesColumn = new QVBoxLayout(rules);
  rulesColumn->setContentsMargins(0, 0, 0, 0);
  QLabel* help = makeLabel(QString(), TextRole::bodySmall, rules);
  help->setObjectName(QStringLiteral("settingsRulesHelp"));
  help->setWordWrap(true);
  setTone(help, QStringLiteral("muted"));
  rulesColumn->addWidget(help);
  noRules_ = makeLabel(QString(), TextRole::bodySmall, rules);
  setTone(noRules_, QStringLiteral("muted"));
  rulesColumn->addWidget(noRules_);
  rulesList_ = new QVBoxLayout;
  rulesColumn->addLayout(rulesList_);
  QLabel* addRuleTitle = makeLabel(QString(), TextRole::titleSmall, rules);
  addRuleTitle->setObjectName(QStringLiteral("settingsAddRuleTitle"));
  rulesColumn->addWidget(addRuleTitle);
  // The editor's fields wrap to the card's width.
  auto* ruleFields = new QWidget(rules);
  auto* ruleRow1 = new FlowLayout(ruleFields, 8);
  ruleName_ = field("settingsRuleName", rules);
  ruleName_->setPlaceholderText(QStringLiteral("p.sh. Vera 2027"));
  ruleKind_ = new QComboBox(rules);
  ruleKind_->setObjectName(QStringLiteral("settingsRuleKind"));
  // Two blank entries are enough here, since refresh() writes their texts. They are added before
  // the connection because the first item moves the current index from -1 to 0, which would run
  // refresh() on a half-built page. Their order is a rule: index 0 is the discount, index 1 the
  // seasonal price.
  ruleKind_->addItems({QString(), QString()});
  connect(ruleKind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  ruleClass_ = new QComboBox(rules);
  ruleClass_->setObjectName(QStringLiteral("settingsRuleClass"));
  ruleVehicle_ = new QComboBox(rules);
  ruleVehicle_->setObjectName(QStringLiteral("settingsRuleVehicle"));
  ruleName_->setFixedWidth(260);
  // The widths must be fixed before the closing refresh(), as addCar() cuts the titles to them.
  for (QComboBox* box : {ruleKind_, ruleClass_, ruleVehicle_}) box->setFixedWidth(170);
  ruleRow1->addWidget(captioned(texts::ruleName, ruleName_));
  ruleRow1->addWidget(captioned(texts::kind, ruleKind_));
  ruleRow1->addWidget(captioned(texts::vehicleClass, ruleClass_));
  ruleRow1->addWidget(captioned(texts::vehicle, ruleVehicle_));
  rulesColumn->addWidget(ruleFields);
  // Both names stand for the same layout, so all the editor's fields flow in one sequence and wrap
  // where the width runs out.
  auto* ruleRow2 = ruleRow1;
  // The chosen day is kept in ruleFrom_ by the callbacks, and clearing the field empties it.
  // addRule() reads that member and not the widget, so an empty value means a rule without a
  // start.
  QWidget* from = clearableDateField(
      QStringLiteral("settingsRuleFrom"), std::nullopt, [this](const QDate& day) { ruleFrom_ = day; },
      [this] { ruleFrom_.reset(); }, {.emptyText = QStringLiteral("—")});
  QWidget* to = clearableDateField(
      QStringLiteral("settingsRuleTo"), std::nullopt, [this](const QDate& day) { ruleTo_ = day; },
      [this] { ruleTo_.reset(); }, {.emptyText = QStringLiteral("—")});
  ruleRow2->addWidget(captioned(texts::validFrom, from, nullptr, false, QStringLiteral("settingsRuleFrom")));
  ruleRow2->addWidget(captioned(texts::validTo, to, nullptr, false, QStringLiteral("settingsRuleTo")));
  ruleMinDays_ = field("settingsRuleMinDays", rules);
  // Starting values for the editor: with these and the first kind left as they are, a name is all
  // that is needed to add a 10 % discount from 7 days.
  ruleMinDays_->setText(QStringLiteral("7"));
  rulePercent_ = field("settingsRulePercent", rules);
  rulePercent_->setText(QStringLiteral("10"));
  ruleRate_ = field("settingsRuleRate", rules);
  QPushButton* addRuleButton = tonal("settingsAddRule", rules);
  for (QLineEdit* edit : {ruleMinDays_, rulePercent_, ruleRate_}) edit->setFixedWidth(130);
  ruleRow2->addWidget(captioned(texts::minDays, ruleMinDays_));
  // The whole captioned box is kept, not just the input, so that refresh() can hide the caption
  // together with the field that the chosen kind does not use.
  percentBox_ = captioned(texts::discountPercent, rulePercent_);
  rateBox_ = captioned(texts::pricePerDay, ruleRate_, nullptr, true);
  ruleRow2->addWidget(percentBox_);
  ruleRow2->addWidget(rateBox_);
  ruleRow2->addWidget(addRuleButton);
  ruleRow2->setAlignment(addRuleButton, Qt::AlignBottom);
  ruleProblem_ = problemLabel(QStringLiteral("settingsRuleProblem"), rules);
  rulesColumn->addWidget(ruleProblem_);
  connect(addRuleButton, &QPushButton::clicked, this, [this] { addRule(); });

  // Test quote.
  auto* quote = new QWidget;
  auto* quoteColumn = new QVBoxLayout(quote);
  quoteColumn->setContentsMargins(0, 0, 0, 0);
  // The fields wrap in a narrow window; a car's long name is cut.
  auto* quoteFields = new QWidget(quote);
  auto* quoteRow = new FlowLayout(quoteFields, 8);
  testVehicle_ = new QComboBox(quote);
  testVehicle_->setObjectName(QStringLiteral("settingsTestVehicle"));
  // activated fires only on a choice by the user. refresh() clears and refills this box, and a
  // signal on every index change would redraw the quote in the middle of that.
  connect(testVehicle_, &QComboBox::activated, this, [this] { showQuote(); });
  const QDateTime now = QDateTime::currentDateTime();
  testHandover_ = dateTimeField(QStringLiteral("settingsTestHandover"), now, [this](const QDateTime&) { showQuote(); });
  // The trial rental starts out as 72 hours, three full days from now.
  testReturn_ = dateTimeField(QStringLiteral("settingsTestReturn"), now.addSecs(72 * 3600),
                              [this](const QDateTime&) { showQuote(); });
  testVehicle_->setFixedWidth(260);
  testVehicle_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  quoteRow->addWidget(captioned(texts::vehicle, testVehicle_));
  quoteRow->addWidget(captioned(texts::handover, testHandover_));
  quoteRow->addWidget(captioned(texts::agreedReturn, testReturn_));
  quoteColumn->addWidget(quoteFields);
  quoteHolder_ = new QWidget(quote);
  quoteHolder_->setObjectName(QStringLiteral("settingsQuote"));
  // An empty layout is installed now because showQuote() clears and fills it through layout()
  // without testing for null.
  new QVBoxLayout(quoteHolder_);
  quoteHolder_->layout()->setContentsMargins(0, 0, 0, 0);
  quoteColumn->addWidget(quoteHolder_);
  rateNote_ = makeLabel(QString(), TextRole::bodySmall, quote);
  rateNote_->setObjectName(QStringLiteral("settingsRateNote"));
  quoteColumn->addWidget(rateNote_);

  QLabel* titles[5];
  sections_[0] = section("settingsBasics", &titles[0], basics);
  sections_[1] = section("settingsPlaces", &titles[1], places);
  sections_[2] = section("settingsExtras", &titles[2], extras);
  sections_[3] = section("settingsRules", &titles[3], rules);
  sections_[4] = section("settingsQuoteCard", &titles[4], quote);
  auto* grid = new QWidget(this);
  grid_ = new QGridLayout(grid);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(12);
  column->addWidget(grid);
  // Has to come before refresh(). The cards have no parent until the grid takes them in, and
  // refresh() looks up several widgets with findChild() from the page, which would return null for
  // cards outside its tree.
  arrange();
  refresh();
}

void RentSettingsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The window's width decides, not the page's, and the cards are moved only when it crosses
  // kTwoColumns, not at each resize.
  if ((window()->width() >= kTwoColumns) != twoColumns_) arrange();
}

// Places the five cards in one or two columns. It can be called again at any time, since each card
// is first taken out of the grid; on the first call that removal has no effect.
void RentSettingsPage::arrange() {
  twoColumns_ = window()->width() >= kTwoColumns;
  for (QWidget* card : sections_) grid_->removeWidget(card);
  // In two columns, cards 0 to 2 fill the left one and cards 3 and 4 the right one: card 4 lands
  // in row 4 - 3 = 1, column 1. In one column the index is the row.
  for (int i = 0; i < 5; ++i) {
    if (twoColumns_)
      grid_->addWidget(sections_[i], i < 3 ? i : i - 3, i < 3 ? 0 : 1, Qt::AlignTop);
    else
      grid_->addWidget(sections_[i], i, 0, Qt::AlignTop);
  }
  grid_->setColumnStretch(0, 1);
  // The right column gets twice the left one's share of the width. With one column its stretch
  // goes back to 0, or the empty column would still claim space.
  grid_->setColumnStretch(1, twoColumns_ ? 2 : 0);
  // A row stretched by the previous arrangement keeps its factor until it is reset, so all five
  // are cleared before the last row in use gets the spare height.
  for (int r = 0; r < 5; ++r) grid_->setRowStretch(r, 0);
  grid_->setRowStretch(twoColumns_ ? 2 : 4, 1);
}

// Redraws the whole page from the watched language, company and assets. It runs whenever one of
// them changes and also after local changes such as another rule kind, so it must keep what the
// user has typed and selected.
void RentSettingsPage::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company>& company = watcher_.watch(selectedCompanyProvider);
  const auto& assets = watcher_.watch(assetsStreamProvider);
  setVisible(true);
  for (QWidget* card : sections_) card->setVisible(company.has_value());
  // Without a company the cards are hidden and nothing below runs, so settings_ and the lists stay
  // as they were.
  if (!company) return;
  std::optional<RentSettings> received;
  try {
    received = rentSettingsOf(*company);
    showProblem(unreadable_, std::nullopt);
  } catch (const RentSettingsUnreadable& error) {
    // A peer stored what this version cannot read: nothing here may write
    // over it.
    showProblem(unreadable_, rentErrorText(l10n, std::current_exception()));
  }
  // Unreadable settings leave `received` empty, which greys out each card and so blocks every edit
  // that could lead to a save.
  for (QWidget* card : sections_) card->setEnabled(received.has_value());
  // Once the saves are done, the company's next settings (these or a
  // peer's newer ones) take over from what was saved.
  if (saving_ && queue_.isEmpty() && !draining_ &&
      ((received && *received == *saving_) || company->rentalSettings != savedOver_))
    saving_.reset();
  // An edit still on its way wins over the stored settings. If a location was just removed and the
  // company's data still lists it, the page goes on showing the list without it.
  settings_ = saving_ ? saving_ : received;
  // The two inputs are filled only the first time settings are there; doing it at each refresh
  // would overwrite what the user is typing.
  if (settings_ && !loaded_) {
    deposit_->setText(formatNumber(settings_->defaultDeposit));
    km_->setText(QString::number(settings_->kmPerDay));
    loaded_ = true;
  }
  // Only vehicles that are not disposed of can be priced or given a rule. The list stays empty
  // until the assets have loaded.
  fleet_.clear();
  if (assets.hasValue())
    for (const FixedAsset& asset : *assets.valueOrNull())
      if (asset.category == AssetCategory::vehicles && !asset.isDisposed) fleet_.append(asset);
  std::stable_sort(fleet_.begin(), fleet_.end(),
                   [](const FixedAsset& a, const FixedAsset& b) { return a.title() < b.title(); });

  const InlineText* titles[] = {&texts::settings, &texts::locations, &texts::extras, &texts::priceRules,
                                &texts::testQuote};
  for (int i = 0; i < 5; ++i)
    if (auto* title = sections_[i]->findChild<QLabel*>(sections_[i]->objectName() + QStringLiteral("Title")))
      title->setText(titles[i]->in(l10n));
  for (const Caption& caption : captions_)
    caption.label->setText(caption.text->in(l10n) + (caption.euro ? QStringLiteral(" (€)") : QString()));
  findChild<QPushButton*>(QStringLiteral("settingsSave"))->setText(texts::save.in(l10n));
  noLocations_->setText(texts::noLocations.in(l10n));
  noExtras_->setText(texts::noExtras.in(l10n));
  perDay_->setText((perDay_->isChecked() ? texts::chargedPerDay : texts::chargedOnce).in(l10n));
  findChild<QLabel*>(QStringLiteral("settingsRulesHelp"))->setText(texts::rulesHelp.in(l10n));
  findChild<QLabel*>(QStringLiteral("settingsAddRuleTitle"))->setText(texts::addRule.in(l10n));
  findChild<QPushButton*>(QStringLiteral("settingsAddRule"))->setText(texts::addRule.in(l10n));
  noRules_->setText(texts::noRules.in(l10n));
  // The entries are renamed in place. Clearing and refilling this box would change its index, and
  // that signal calls refresh() again.
  ruleKind_->setItemText(0, texts::discountKind.in(l10n));
  ruleKind_->setItemText(1, texts::seasonalKind.in(l10n));
  const bool discount = ruleKind_->currentIndex() == 0;
  percentBox_->setVisible(discount);
  rateBox_->setVisible(!discount);

  // The selection is remembered by its data, not its text, so it survives a change of language. If
  // the class is gone, findData() returns -1 and std::max turns that into 0, the entry for all
  // vehicles.
  const QString chosenClass = ruleClass_->currentData().toString();
  ruleClass_->clear();
  ruleClass_->addItem(texts::allVehicles.in(l10n), QString());
  if (settings_)
    for (const QString& vehicleClass : settings_->classes) ruleClass_->addItem(vehicleClass, vehicleClass);
  ruleClass_->setCurrentIndex(std::max(0, ruleClass_->findData(chosenClass)));
  const QString chosenVehicle = ruleVehicle_->currentData().toString();
  ruleVehicle_->clear();
  ruleVehicle_->addItem(texts::allVehicles.in(l10n), QString());
  for (const FixedAsset& car : fleet_) addCar(ruleVehicle_, car);
  ruleVehicle_->setCurrentIndex(std::max(0, ruleVehicle_->findData(chosenVehicle)));
  // This box has no entry for all vehicles, so a tested car that has left the fleet gives way to
  // the first one.
  const QString tested = testVehicle_->currentData().toString();
  testVehicle_->clear();
  for (const FixedAsset& car : fleet_) addCar(testVehicle_, car);
  testVehicle_->setCurrentIndex(std::max(0, testVehicle_->findData(tested)));
  // Both depend on settings_ and fleet_, and the quote also on the car selected just above, so
  // they come last.
  showLists();
  showQuote();
}

// Rebuilds the three lists from settings_. The buttons keep the index of their row, which holds
// only as long as every change to settings_ is followed by a rebuild; both refresh() and change()
// do that.
void RentSettingsPage::showLists() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  clearLayout(locationChips_->layout());
  clearLayout(extrasList_);
  clearLayout(rulesList_);
  // The rows are already cleared at this point, so without settings the lists stay empty.
  if (!settings_) return;
  const RentSettings& settings = *settings_;
  noLocations_->setVisible(settings.locations.isEmpty());
  for (int i = 0; i < settings.locations.size(); ++i) {
    auto* chip = new QWidget(locationChips_);
    chip->setObjectName(QStringLiteral("settingsLocationChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(2);
    auto* name = new ElidedLabel(settings.locations[i], chip);
    name->setMaximumWidth(320);
    name->setToolTip(settings.locations[i]);
    row->addWidget(name);
    QToolButton* remove = deleteButton(QStringLiteral("settingsRemoveLocation"), chip);
    // The list is read again from settings_ at the click and not captured, so the removal builds
    // on the newest edits. Only the one field is passed on; copyWith() in change() supplies the
    // rest.
    connect(remove, &QToolButton::clicked, this, [this, i] {
      QList<QString> places = settings_->locations;
      places.removeAt(i);
      change({.locations = places});
    });
    row->addWidget(remove);
    locationChips_->layout()->addWidget(chip);
  }
  noExtras_->setVisible(settings.extras.isEmpty());
  for (int i = 0; i < settings.extras.size(); ++i) {
    const RentExtra& extra = settings.extras[i];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settingsExtraRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QVBoxLayout;
    auto* name = new ElidedLabel(extra.name, row);
    text->addWidget(name);
    QLabel* price = makeLabel(formatMoney(extra.price) + QStringLiteral(" · ") +
                                  (extra.perDay ? texts::chargedPerDay : texts::chargedOnce).in(l10n),
                              TextRole::bodySmall, row);
    setTone(price, QStringLiteral("muted"));
    text->addWidget(price);
    line->addLayout(text, 1);
    QToolButton* remove = deleteButton(QStringLiteral("settingsRemoveExtra"), row);
    connect(remove, &QToolButton::clicked, this, [this, i] {
      QList<RentExtra> list = settings_->extras;
      list.removeAt(i);
      change({.extras = list});
    });
    line->addWidget(remove);
    extrasList_->addWidget(row);
  }
  noRules_->setVisible(settings.rules.isEmpty());
  for (int i = 0; i < settings.rules.size(); ++i) {
    const PriceRule& rule = settings.rules[i];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settingsRuleRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* active = new QCheckBox(row);
    active->setObjectName(QStringLiteral("settingsRuleActive"));
    // Set before the connection is made: otherwise drawing an active rule would count as a click
    // and queue a save, which would draw the lists again.
    active->setChecked(rule.active);
    // Switching a rule off keeps it in the list with its figures, so it can be switched on again
    // later.
    connect(active, &QCheckBox::toggled, this, [this, i](bool on) {
      QList<PriceRule> list = settings_->rules;
      if (i < list.size()) list[i].active = on;
      change({.rules = list});
    });
    line->addWidget(active);
    auto* text = new QVBoxLayout;
    auto* name = new ElidedLabel(rule.name, row);
    name->setToolTip(rule.name);
    text->addWidget(name);
    auto* detail = new ElidedLabel(ruleLine(l10n, rule, fleet_), row);
    detail->setObjectName(QStringLiteral("settingsRuleLine"));
    setTextStyle(detail, TextRole::bodySmall);
    setTone(detail, QStringLiteral("muted"));
    text->addWidget(detail);
    line->addLayout(text, 1);
    QToolButton* remove = deleteButton(QStringLiteral("settingsRemoveRule"), row);
    connect(remove, &QToolButton::clicked, this, [this, i] {
      QList<PriceRule> list = settings_->rules;
      list.removeAt(i);
      change({.rules = list});
    });
    line->addWidget(remove);
    rulesList_->addWidget(row);
  }
}

// Prices the trial rental anew and replaces the box shown before. It works on settings_, so an
// edit not yet saved already counts. Without settings or cars the area stays empty and the note
// hidden.
void RentSettingsPage::showQuote() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  clearLayout(quoteHolder_->layout());
  rateNote_->hide();
  if (!settings_ || fleet_.isEmpty()) return;
  const QString chosen = testVehicle_->currentData().toString();
  const auto found =
      std::find_if(fleet_.begin(), fleet_.end(), [&chosen](const FixedAsset& car) { return car.id == chosen; });
  // When the selected id matches no car, the first of the fleet is priced. front() is allowed here
  // because an empty fleet has already returned.
  const FixedAsset& car = found == fleet_.end() ? fleet_.front() : *found;
  const TestQuote quote = TestQuote::of(car, testHandover_->dateTime(), testReturn_->dateTime(), *settings_);
  quoteHolder_->layout()->addWidget(quoteBox(l10n, quote.rental));
  rateNote_->setText(texts::rate.in(l10n) + quote.rateNote);
  rateNote_->setVisible(!quote.rateNote.isEmpty());
}

// Builds on the newest settings, queues the save behind those still
// running, and shows the change at once.
void RentSettingsPage::change(const RentSettings::Changes& changes) {
  // With no readable settings there is nothing to build on, and the edit is dropped.
  if (!settings_) return;
  const RentSettings next = settings_->copyWith(changes);
  // Advancing settings_ at once is what lets quick edits add up: if a location is removed and a
  // rule switched off while the first save still runs, the second entry in the queue contains both
  // changes.
  settings_ = next;
  saving_ = next;
  queue_.append(next);
  // A new edit clears the message left by an earlier failed save.
  showProblem(failure_, std::nullopt);
  showLists();
  showQuote();
  // Only one drain() runs at a time. One already running picks the new entry up in its loop, so
  // saves cannot overtake each other.
  if (!draining_) drain();
}

// Saves the queued settings one after the other until the queue is empty or a save fails. The page
// may be destroyed while a save is awaited, so after each co_await nothing of the page may be
// touched before `alive` is tested.
Future<void> RentSettingsPage::drain() {
  draining_ = true;
  QPointer<RentSettingsPage> alive(this);
  // Fetched before the first wait and used through this reference from then on, along with the
  // subscription, which lives until the coroutine ends.
  ProviderContainer& container = watcher_.container();
  auto holding = container.listen(rentACarControllerProvider, {});
  while (alive && !queue_.isEmpty()) {
    // The entry leaves the queue before the wait, so an edit made meanwhile lands behind it and
    // the loop finds it on its next turn.
    const RentSettings next = queue_.takeFirst();
    Future<bool> saving = container.notifier(rentACarControllerProvider).saveSettings(next);
    const bool saved = co_await saving;
    if (!alive) co_return;
    if (!saved) {
      // What was not saved is dropped: the page shows the stored settings.
      queue_.clear();
      // Cleared before refresh() below, which would otherwise go on showing the rejected settings
      // instead of the stored ones.
      saving_.reset();
      draining_ = false;
      showProblem(failure_, texts::notSaved.in(*container.read(appL10nProvider)) +
                                container.read(rentACarControllerProvider).errorText());
      refresh();
      co_return;
    }
  }
  if (!alive) co_return;
  // Has to be false before the closing refresh(), which lets go of saving_ only when no drain is
  // running. What the company holds at this moment is noted in savedOver_, so that a later,
  // different value is recognised as newer and takes over.
  draining_ = false;
  if (const std::optional<Company> company = container.read(selectedCompanyProvider))
    savedOver_ = company->rentalSettings;
  refresh();
}

// Adds a location unless it is blank or already listed; the comparison is exact, so a different
// capital letter makes a new entry. A refused text stays in the field.
void RentSettingsPage::addLocation() {
  const QString text = location_->text().trimmed();
  if (!settings_ || text.isEmpty() || settings_->locations.contains(text)) return;
  QList<QString> places = settings_->locations;
  places.append(text);
  location_->clear();
  change({.locations = places});
}

// `deposit` and `km` say which fields to check and save. A field left out has its message cleared,
// and its typed text neither blocks the save nor goes into it.
void RentSettingsPage::saveDeposit(bool deposit, bool km) {
  if (!settings_) return;
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const Reading amount = amountOf(l10n, deposit_);
  const Whole kilometres = wholeOf(km_);
  showProblem(depositProblem_, deposit ? amount.problem : std::nullopt);
  showProblem(kmProblem_,
              km && !kilometres.readable ? std::optional<QString>(texts::notWhole.in(l10n)) : std::nullopt);
  // One bad field stops the whole save: with a valid deposit and "3.5" kilometres, the button
  // stores neither.
  if ((deposit && amount.problem) || (km && !kilometres.readable)) return;
  RentSettings::Changes changes;
  // Only the fields asked for are set in the changes. An empty field is saved as 0, not skipped.
  if (deposit) changes.defaultDeposit = cents(amount.value.value_or(0));
  if (km) changes.kmPerDay = kilometres.value;
  change(changes);
}

void RentSettingsPage::addExtra() {
  const QString name = extraName_->text().trimmed();
  // A blank name ends the call without a message; a price that cannot be read gets one below the
  // fields.
  if (!settings_ || name.isEmpty()) return;
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const Reading price = amountOf(l10n, extraPrice_);
  showProblem(extraProblem_, price.problem);
  if (price.problem) return;
  QList<RentExtra> list = settings_->extras;
  // An empty price makes an extra that costs 0. The charging mode comes from the toggle button,
  // which keeps its state for the next extra.
  list.append(RentExtra{.name = name, .price = cents(price.value.value_or(0)), .perDay = perDay_->isChecked()});
  extraName_->clear();
  extraPrice_->clear();
  change({.extras = list});
}

// Checks the editor, then appends an active rule to the end of the list. Just the name is cleared
// afterwards, so a similar rule can be added by typing a new one.
void RentSettingsPage::addRule() {
  const QString name = ruleName_->text().trimmed();
  if (!settings_ || name.isEmpty()) return;
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const Whole minDays = wholeOf(ruleMinDays_);
  const Reading percent = amountOf(l10n, rulePercent_, true);
  const Reading rate = amountOf(l10n, ruleRate_);
  // There is room for one message: unreadable minimum days win over the percentage, and the
  // percentage over the rate.
  std::optional<QString> problem = percent.problem ? percent.problem : rate.problem;
  if (!minDays.readable) problem = texts::minDays.in(l10n) + QStringLiteral(": ") + texts::notWhole.in(l10n);
  showProblem(ruleProblem_, problem);
  if (problem) return;
  // Percentage and rate are both stored, whichever kind is chosen; ruleLine() shows the one that
  // belongs to the kind. An empty minimum and a typed 0 both become 1 day, and dates left empty
  // keep that end of the period open. The first entry of the class and car boxes carries an empty
  // string, which ruleLine() shows as all vehicles.
  PriceRule rule{.name = name,
                 .kind = ruleKind_->currentIndex() == 0 ? PriceRuleKind::discount : PriceRuleKind::seasonal,
                 .minDays = minDays.typed ? std::max(1, minDays.value) : 1,
                 .from = ruleFrom_,
                 .to = ruleTo_,
                 .percentOff = percent.value.value_or(0),
                 .dailyRate = cents(rate.value.value_or(0)),
                 .vehicleClass = ruleClass_->currentData().toString(),
                 .vehicleId = ruleVehicle_->currentData().toString(),
                 .active = true};
  QList<PriceRule> list = settings_->rules;
  list.append(rule);
  ruleName_->clear();
  change({.rules = list});
}

}  // namespace vt
