#include "features/rentacar/presentation/rent_summary_strip.h"

#include <QGridLayout>
#include <algorithm>

#include "features/rentacar/desk_texts.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "ui/stat_tile.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kIcons[] = {AppIcon{0xe86c}, AppIcon{0xe73c}, AppIcon{0xe002},
                              AppIcon{0xe8df}, AppIcon{0xe9e4}, AppIcon{0xef63}};
const char* const kNames[] = {"stripFree", "stripRented", "stripOverdue", "stripToday", "stripUtilization",
                              "stripMonth"};

}  // namespace

RentSummaryStrip::RentSummaryStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("rentSummaryStrip"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(8);
  for (int i = 0; i < 6; ++i) {
    tiles_[i] = new StatTile(QString(), QString(), kIcons[i], std::nullopt, this);
    tiles_[i]->setObjectName(QString::fromUtf8(kNames[i]));
    tiles_[i]->setPadding({12, 8, 12, 8});
    tiles_[i]->setIconColor(kDeskGold);
  }
  arrange();
}

void RentSummaryStrip::setSummary(const AppL10n& l10n, const FleetSummary& summary) {
  const InlineText* labels[] = {&texts::tileFree,  &texts::tileRented,      &texts::tileOverdue,
                                &texts::tileToday, &texts::tileUtilization, &texts::tileThisMonth};
  for (int i = 0; i < 6; ++i) tiles_[i]->setLabel(labels[i]->in(l10n));
  tiles_[0]->setValue(QString::number(summary.free));
  tiles_[1]->setValue(QString::number(summary.rented));
  const std::optional<QColor> late =
      summary.overdue > 0 ? std::optional<QColor>(AppTheme::current().colors().error) : std::nullopt;
  tiles_[2]->setValue(QString::number(summary.overdue), late);
  tiles_[2]->setIconColor(late.value_or(kDeskGold));
  tiles_[3]->setValue(QString::number(summary.today));
  tiles_[4]->setValue(QString::number(summary.utilizationPercent) + QStringLiteral(" %"));
  tiles_[5]->setValue(formatMoney(summary.thisMonth));
  tiles_[5]->setNote(texts::lastMonth.in(l10n) + formatMoney(summary.lastMonth));
  // New texts may no longer fit as many tiles a row.
  if (columnsFor(width()) != perRow_) arrange();
}

void RentSummaryStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (columnsFor(width()) != perRow_) arrange();
}

// As many tiles a row as fit whole at their own size: six, three or two.
int RentSummaryStrip::columnsFor(int width) const {
  int widest = 0;
  for (const StatTile* tile : tiles_) widest = std::max(widest, tile->sizeHint().width());
  const int spacing = grid_->horizontalSpacing();
  for (const int perRow : {6, 3})
    if (perRow * widest + (perRow - 1) * spacing <= width) return perRow;
  return 2;
}

void RentSummaryStrip::arrange() {
  perRow_ = columnsFor(width());
  for (StatTile* tile : tiles_) grid_->removeWidget(tile);
  for (int i = 0; i < 6; ++i) grid_->addWidget(tiles_[i], i / perRow_, i % perRow_);
  for (int c = 0; c < 6; ++c) grid_->setColumnStretch(c, c < perRow_ ? 1 : 0);
}

}  // namespace vt
