/*
 * Shows one card per company module in a grid and lets the user switch modules on and off,
 * refusing the tap that would leave none. A tap goes through toggled(), and the accepted set is
 * stored in selected_, painted by refresh() and reported through onChanged_. Layout and look are
 * kept apart: arrange() only moves cards when the width calls for another column count, while
 * refresh() only rewrites texts, icons and colours from selected_ and the watched localizations.
 */
#include "features/companies/module_picker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "features/companies/domain/module_title.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

AppIcon iconOf(CompanyModule module) {
  switch (module) {
    case CompanyModule::accounting:
      return AppIcon{0xea19};
    case CompanyModule::sef:
      return AppIcon{0xef6b};
    case CompanyModule::pos:
      return AppIcon{0xf17e};
    case CompanyModule::rest:
      return AppIcon{0xe541};
    case CompanyModule::agent:
      return AppIcon{0xe55f};
    case CompanyModule::rent:
      return AppIcon{0xe531};
    case CompanyModule::clinic:
      return AppIcon{0xf109};
  }
  // Reached only by a value that has no case above; the card then gets a default-constructed icon.
  return {};
}

constexpr AppIcon kChecked{0xe86c};
constexpr AppIcon kUnchecked{0xe836};

}  // namespace

namespace module_picking {

// Works on a copy, so the caller's set stays as it was. With accounting and pos selected, toggling
// pos gives accounting alone; toggling accounting after that gives nullopt, which means the change
// is refused and not that the set is empty.
std::optional<CompanyModuleSet> toggled(const CompanyModuleSet& selected, CompanyModule module) {
  CompanyModuleSet next;
  for (CompanyModule each : selected)
    if (each != module) next.insert(each);
  if (!selected.contains(module)) {
    next.insert(module);
    return next;
  }
  if (next.isEmpty()) return std::nullopt;
  return next;
}

// The limits belong to the wider layout: 720 gives three columns and 719 two, 440 gives two and
// 439 one. The result is at least 1, so arrange() can divide by it.
int columnsFor(int width) { return width >= 720 ? 3 : width >= 440 ? 2 : 1; }

}  // namespace module_picking

ModulePicker::ModulePicker(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("ModulePicker"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(8);
  for (CompanyModule module : allCompanyModules()) {
    Card card{.module = module};
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    card.icon = new IconView(iconOf(module), 20, content);
    card.icon->setFixedSize(36, 36);
    row->addWidget(card.icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    card.title = new ElidedLabel(QString(), content);
    setTextStyle(card.title, TextRole::titleSmall);
    card.subtitle = makeLabel(QString(), TextRole::bodySmall, content);
    card.subtitle->setWordWrap(true);
    setTone(card.subtitle, QStringLiteral("muted"));
    texts->addWidget(card.title);
    texts->addWidget(card.subtitle);
    row->addLayout(texts, 1);
    card.check = new IconView(kUnchecked, 22, content);
    row->addWidget(card.check);
    card.frame = new AppCard(content, {12, 10, 12, 10});
    card.frame->setObjectName(QStringLiteral("module:") + toName(module));
    // selected_ is replaced before the callback runs, so a listener that looks at the picker finds
    // the new state. A refused toggle changes nothing and reports nothing.
    card.frame->setOnTap([this, module] {
      const std::optional<CompanyModuleSet> next = module_picking::toggled(selected_, module);
      if (!next) return;
      selected_ = *next;
      refresh();
      if (onChanged_) onChanged_(selected_);
    });
    cards_ << card;
  }
  // Needs the full card list, because arrange() returns early while the column count is unchanged
  // and would not place a card added later. Adding the frames to the grid also gives them their
  // parent.
  arrange();
  refresh();
}

// Does not call onChanged_, so an owner can pass its own state back without a loop. An empty set
// is accepted here; only taps keep at least one module.
void ModulePicker::setSelected(const CompanyModuleSet& selected) {
  if (selected == selected_) return;
  selected_ = selected;
  refresh();
}

void ModulePicker::setOnChanged(std::function<void(const CompanyModuleSet&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

void ModulePicker::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void ModulePicker::arrange() {
  const int columns = module_picking::columnsFor(width());
  if (columns == columns_) return;
  columns_ = columns;
  for (const Card& card : cards_) grid_->removeWidget(card.frame);
  // Fills row by row: with two columns, card 3 lands in row 1, column 1.
  for (int i = 0; i < cards_.size(); ++i) grid_->addWidget(cards_[i].frame, i / columns, i % columns);
  // Covers all three possible columns, so that one left empty after narrowing gives up its share
  // of the width.
  for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

void ModulePicker::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const ColorScheme& colours = AppTheme::of(this).colors();
  for (Card& card : cards_) {
    const bool on = selected_.contains(card.module);
    card.title->setText(moduleTitle(l10n, card.module));
    card.subtitle->setText(moduleSubtitle(l10n, card.module));
    card.check->setIcon(on ? kChecked : kUnchecked);
    card.check->setThemeColour(on ? ThemeColour([](const AppTheme& look) { return look.colors().primary; })
                                  : ThemeColour([](const AppTheme& look) { return look.muted(); }));
    card.frame->setBorderColor(on ? std::optional<QColor>(colours.primary) : std::nullopt);
    card.frame->setProperty("selected", on);
    card.icon->setStyleSheet(on ? QStringLiteral("background: rgba(242, 194, 48, 0.22); border-radius: 8px;")
                                : QStringLiteral("background: transparent;"));
  }
}

}  // namespace vt
