/*
 * Edits a list of business units as a column of cards, with units_ deciding what is shown. Typing,
 * a chip, the add button or a delete button makes a new list through unit_edits and hands it to
 * change(), which stores it, brings the widgets in line and then calls the callback. Labels, marks
 * and chips are renewed by refresh(), while rebuildCards() makes new cards when their number
 * changes or setUnits() brings a different list. Handlers hold their card's index, so cards and
 * shown units must keep the same order.
 */
#include "features/companies/units_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/companies_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/flow_layout.h"
#include "ui/form_field.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kCheck{0xe5ca};

// The width from which the four fields of a unit share one row.
constexpr int kFourAcross = 520;

const QString kStar = QStringLiteral(" *");

}  // namespace

// Built once on the first call and kept until the program ends, so references to it stay valid.
// makeCard() creates the chips in this order and refresh() pairs them with the keys by position.
const QStringList& activityKeys() {
  static const QStringList keys{
      QStringLiteral("retail"),   QStringLiteral("market"),       QStringLiteral("wholesale"),
      QStringLiteral("catering"), QStringLiteral("services"),     QStringLiteral("beauty"),
      QStringLiteral("clinic"),   QStringLiteral("pharmacy"),     QStringLiteral("construction"),
      QStringLiteral("vehicles"), QStringLiteral("parts"),        QStringLiteral("warehouse")};
  return keys;
}

QString activityLabel(const AppL10n& l10n, const QString& key) {
  const QList<std::pair<QString, QString>> labels{
      {QStringLiteral("retail"), l10n.actRetail},         {QStringLiteral("market"), l10n.actMarket},
      {QStringLiteral("wholesale"), l10n.actWholesale},   {QStringLiteral("catering"), l10n.actCatering},
      {QStringLiteral("services"), l10n.actServices},     {QStringLiteral("beauty"), l10n.actBeauty},
      {QStringLiteral("clinic"), l10n.actClinic},         {QStringLiteral("pharmacy"), l10n.actPharmacy},
      {QStringLiteral("construction"), l10n.actConstruction}, {QStringLiteral("vehicles"), l10n.actVehicles},
      {QStringLiteral("parts"), l10n.actParts}};
  for (const auto& [each, label] : labels)
    if (each == key) return label;
  // The warehouse has no row in the table and gets here like an unknown key, so a key added to
  // activityKeys() needs a row above or it reads as the warehouse.
  return l10n.actWarehouse;
}

// Empty units are passed over, so a blank card beside a complete one does not fail the list:
// {complete, empty} gives true, {empty} and {} give false as nothing sets `any`, and {complete,
// named but without an activity} gives false at its second unit.
bool unitsAreValid(const std::vector<BusinessUnit>& units) {
  bool any = false;
  for (const BusinessUnit& unit : units) {
    if (unit.isEmpty()) continue;
    if (!unit.isComplete()) return false;
    any = true;
  }
  return any;
}

namespace unit_edits {

std::vector<BusinessUnit> shown(const std::vector<BusinessUnit>& units) {
  return units.empty() ? std::vector<BusinessUnit>{BusinessUnit{}} : units;
}

// The number of keys removed tells whether the key was there: retail, market toggled with retail
// leaves market, and toggled again gives market, retail. An index outside the list returns the
// shown list unchanged.
std::vector<BusinessUnit> toggled(const std::vector<BusinessUnit>& units, int index, const QString& key) {
  std::vector<BusinessUnit> next = shown(units);
  if (index < 0 || index >= static_cast<int>(next.size())) return next;
  QStringList activities = next[index].activities;
  const bool had = activities.removeAll(key) > 0;
  if (!had) activities.append(key);
  next[index].activities = activities;
  return next;
}

std::vector<BusinessUnit> added(const std::vector<BusinessUnit>& units) {
  std::vector<BusinessUnit> next = shown(units);
  next.push_back(BusinessUnit{});
  return next;
}

std::vector<BusinessUnit> removed(const std::vector<BusinessUnit>& units, int index) {
  std::vector<BusinessUnit> next = shown(units);
  if (index >= 0 && index < static_cast<int>(next.size())) next.erase(next.begin() + index);
  return next;
}

}  // namespace unit_edits

UnitsEditor::UnitsEditor(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("UnitsEditor"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  title_ = makeLabel(QString(), TextRole::titleSmall, this);
  title_->setObjectName(QStringLiteral("unitsTitle"));
  explanation_ = makeLabel(QString(), TextRole::bodySmall, this);
  explanation_->setWordWrap(true);
  setTone(explanation_, QStringLiteral("muted"));
  column->addWidget(title_);
  column->addWidget(explanation_);
  cardsColumn_ = new QVBoxLayout;
  cardsColumn_->setSpacing(8);
  column->addLayout(cardsColumn_);
  add_ = new QPushButton(this);
  add_->setObjectName(QStringLiteral("addUnit"));
  add_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  connect(add_, &QPushButton::clicked, this, [this] { change(unit_edits::added(units_)); });
  column->addWidget(add_, 0, Qt::AlignLeft);
  missing_ = makeLabel(QString(), TextRole::bodySmall, this);
  missing_->setObjectName(QStringLiteral("unitsMissing"));
  missing_->setWordWrap(true);
  setTone(missing_, QStringLiteral("error"));
  column->addWidget(missing_);
  // Comes last, as it ends in refresh(), which writes to the labels and buttons made above without
  // checking them for null.
  rebuildCards();
}

// An equal list returns early, so a parent that hands back the list it just got from the callback
// does not replace the field the user is typing in. The callback is not called from here.
void UnitsEditor::setUnits(const std::vector<BusinessUnit>& units) {
  if (units == units_) return;
  units_ = units;
  rebuildCards();
}

void UnitsEditor::setRequired(bool required) {
  required_ = required;
  refresh();
}

void UnitsEditor::setShowErrors(bool showErrors) {
  showErrors_ = showErrors;
  refresh();
}

void UnitsEditor::setOnChanged(std::function<void(const std::vector<BusinessUnit>&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

// Compares the counts as shown, before units_ is replaced: going from {} to one named unit is 1
// and 1, so the cards stay and the field being typed in keeps its focus, while adding to {} is 2
// against 1 and rebuilds. refresh() does not write the fields' text, so a change that keeps the
// count must come from the card's own widgets. The callback runs last, when units_ and the cards
// agree.
void UnitsEditor::change(std::vector<BusinessUnit> units) {
  const bool sameCount = unit_edits::shown(units).size() == unit_edits::shown(units_).size();
  units_ = std::move(units);
  if (sameCount)
    refresh();
  else
    rebuildCards();
  if (onChanged_) onChanged_(units_);
}

// Makes the widgets of one unit and fills in its field texts; the labels and the state of the
// chips are left to refresh(). The handlers capture `index`, which stays right because a change in
// the number of units replaces all cards. Index 0 gives the badge 1 and the object name unit-0.
UnitsEditor::Card UnitsEditor::makeCard(int index) {
  Card card;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  card.badge = makeLabel(QString::number(index + 1), TextRole::labelMedium, content);
  card.badge->setAlignment(Qt::AlignCenter);
  card.badge->setFixedSize(22, 22);
  card.badge->setStyleSheet(QStringLiteral("background: rgba(242, 194, 48, 0.22); border-radius: 6px;"));
  card.heading = makeLabel(QString(), TextRole::titleSmall, content);
  heading->addWidget(card.badge);
  heading->addWidget(card.heading, 1);
  card.remove = new QPushButton(content);
  card.remove->setObjectName(QStringLiteral("deleteUnit"));
  card.remove->setProperty("variant", QStringLiteral("text"));
  card.remove->setIcon(kClose.toIcon(18, [](const AppTheme& look) { return look.muted(); }));
  connect(card.remove, &QPushButton::clicked, this, [this, index] { change(unit_edits::removed(units_, index)); });
  heading->addWidget(card.remove);
  column->addLayout(heading);

  const BusinessUnit unit = unit_edits::shown(units_)[index];
  const QList<std::pair<QString, QString>> fields{{QStringLiteral("unitName"), unit.name},
                                                  {QStringLiteral("unitCity"), unit.city},
                                                  {QStringLiteral("unitAddress"), unit.address},
                                                  {QStringLiteral("unitNumber"), unit.number}};
  card.grid = new QGridLayout;
  card.grid->setSpacing(8);
  for (int f = 0; f < fields.size(); ++f) {
    auto* field = new FormField(fields[f].first, content);
    field->setText(fields[f].second);
    // textEdited reports only the user's typing, so the setText() above does not come back through
    // change(). The number f follows the order of `fields`: 0 name, 1 city, 2 address, 3 number;
    // refresh() relies on the same order for the labels.
    connect(field->input(), &QLineEdit::textEdited, this, [this, index, f](const QString& text) {
      std::vector<BusinessUnit> next = unit_edits::shown(units_);
      BusinessUnit& edited = next[index];
      (f == 0 ? edited.name : f == 1 ? edited.city : f == 2 ? edited.address : edited.number) = text;
      change(std::move(next));
    });
    card.fields << field;
  }
  placeFields(card);
  column->addLayout(card.grid);
  card.activitiesLabel = makeLabel(QString(), TextRole::labelMedium, content);
  column->addWidget(card.activitiesLabel);
  auto* chipsHolder = new QWidget(content);
  auto* chips = new FlowLayout(chipsHolder, 6);
  for (const QString& key : activityKeys()) {
    auto* chip = new QPushButton(chipsHolder);
    chip->setObjectName(QStringLiteral("activity:") + key);
    chip->setCheckable(true);
    chip->setProperty("variant", QStringLiteral("segment"));
    connect(chip, &QPushButton::clicked, this, [this, index, key] { change(unit_edits::toggled(units_, index, key)); });
    chips->addWidget(chip);
    card.chips << chip;
  }
  column->addWidget(chipsHolder);
  card.frame = new AppCard(content, {12, 12, 12, 12});
  card.frame->setObjectName(QStringLiteral("unit-") + QString::number(index));
  return card;
}

// Takes the fields out of their old cells and places them again by division: the address, f = 2,
// lands in row 0, column 2 when four share a row, and in row 1, column 0 when two do.
void UnitsEditor::placeFields(const Card& card) const {
  // Name and address take twice the room of city and number.
  for (FormField* field : card.fields) card.grid->removeWidget(field);
  const int across = twoByTwo_ ? 2 : 4;
  for (int f = 0; f < card.fields.size(); ++f) card.grid->addWidget(card.fields[f], f / across, f % across);
  // Sets all four columns each time, as a column keeps its stretch until told otherwise: four
  // across gives 2, 1, 2, 1 and two by two gives 1, 1, 0, 0.
  for (int c = 0; c < 4; ++c) card.grid->setColumnStretch(c, c >= across ? 0 : twoByTwo_ ? 1 : c % 2 == 0 ? 2 : 1);
}

// Moves the fields only when the width crosses kFourAcross: 519 is two by two, 520 is four across.
// Cards made later read twoByTwo_ in placeFields().
void UnitsEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool twoByTwo = event->size().width() < kFourAcross;
  if (twoByTwo == twoByTwo_) return;
  twoByTwo_ = twoByTwo;
  for (const Card& card : cards_) placeFields(card);
}

void UnitsEditor::rebuildCards() {
  clearLayout(cardsColumn_);
  cards_.clear();
  const int count = static_cast<int>(unit_edits::shown(units_).size());
  for (int i = 0; i < count; ++i) {
    cards_ << makeCard(i);
    cardsColumn_->addWidget(cards_.last().frame);
  }
  refresh();
}

void UnitsEditor::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(companies_texts::unitsTitle.in(l10n) + (required_ ? kStar : QString()));
  explanation_->setText(companies_texts::unitsExplanation.in(l10n));
  add_->setText(companies_texts::addUnit.in(l10n));
  const bool marking = required_ && showErrors_;
  missing_->setText(companies_texts::unitsMissing.in(l10n));
  missing_->setVisible(marking && !unitsAreValid(units_));
  const std::vector<BusinessUnit> shown = unit_edits::shown(units_);
  const QColor error = AppTheme::of(this).colors().error;
  for (int i = 0; i < cards_.size() && i < static_cast<int>(shown.size()); ++i) {
    Card& card = cards_[i];
    const BusinessUnit& unit = shown[i];
    card.heading->setText(unit.name.trimmed().isEmpty() ? companies_texts::newUnit.in(l10n) : unit.name);
    card.remove->setVisible(shown.size() > 1);
    card.remove->setToolTip(companies_texts::deleteUnit.in(l10n));
    card.fields[0]->setLabel(companies_texts::unitName.in(l10n) + kStar);
    card.fields[1]->setLabel(l10n.city);
    card.fields[2]->setLabel(l10n.address);
    card.fields[3]->setLabel(companies_texts::unitNumber.in(l10n));
    const bool marked = marking && (unit.name.trimmed().isEmpty() || unit.activities.isEmpty());
    card.frame->setBorderColor(marked ? std::optional<QColor>(error) : std::nullopt);
    card.frame->setProperty("marked", marked);
    card.activitiesLabel->setText(companies_texts::unitActivities.in(l10n) + (required_ ? kStar : QString()));
    setTone(card.activitiesLabel, marking && unit.activities.isEmpty() ? QStringLiteral("error") : QString());
    for (int c = 0; c < card.chips.size(); ++c) {
      const QString& key = activityKeys()[c];
      const bool on = unit.activities.contains(key);
      card.chips[c]->setText(activityLabel(l10n, key));
      // The list decides, not the button, which has already flipped itself on the click.
      // setChecked() does not emit clicked, so this does not lead back into change().
      card.chips[c]->setChecked(on);
      card.chips[c]->setIcon(on ? kCheck.toIcon(16, [](const AppTheme& look) { return look.colors().onSurface; }) : QIcon());
    }
  }
}

}  // namespace vt
