/*
 * Builds one card of the office board and keeps it current. The constructor lays out empty widgets
 * once; setRow then turns a row into a Shown value, compares it with the last one and updates the
 * parts that differ. The two callbacks read the stored row when clicked, so they hand on the
 * latest row and not the one the card was made with.
 */
#include "features/firm/presentation/board_card.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "features/companies/client_trait_pills.h"
#include "features/firm/presentation/board_texts.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/progress_line.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kChecklist{0xe6b1};

const QColor kPanel(0x24, 0x27, 0x2B);
const QColor kGold(0xE6, 0xB4, 0x22);
const QColor kComplete(0x2F, 0x8F, 0x5B);

// The ARGB form carries the alpha into the style sheet, which the translucent avatar tint and the
// own card's border need.
QString css(const QColor& colour) { return colour.name(QColor::HexArgb); }

QString factsOf(const Company& company) {
  QStringList facts{company.legalForm};
  if (!company.nui.isEmpty()) facts << QStringLiteral("NUI ") + company.nui;
  if (!company.city.isEmpty()) facts << company.city;
  return facts.join(QStringLiteral(" · "));
}

}  // namespace

BoardCard::BoardCard(std::function<void(const CompanyClosing&)> openSheet, std::function<void(const QString&)> openClient)
    : AppCard(nullptr, {12, 12, 12, 12}) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  avatar_ = makeLabel(QString(), TextRole::titleMedium);
  avatar_->setObjectName(QStringLiteral("cardAvatar"));
  avatar_->setAlignment(Qt::AlignCenter);
  avatar_->setFixedSize(42, 42);
  top->addWidget(avatar_);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  name_ = new ElidedLabel;
  setTextStyle(name_, TextRole::titleSmall);
  names->addWidget(name_);
  facts_ = new ElidedLabel;
  facts_->setObjectName(QStringLiteral("cardFacts"));
  setTextStyle(facts_, TextRole::bodySmall);
  names->addWidget(facts_);
  top->addLayout(names, 1);
  sheet_ = new QToolButton;
  sheet_->setObjectName(QStringLiteral("cardClosing"));
  sheet_->setIcon(kChecklist.toIcon(20, [](const AppTheme& look) { return look.colors().onSurface; }));
  // The callback moves into the lambda, and row_ is read at click time, so the sheet opens on the
  // row of the last setRow.
  connect(sheet_, &QToolButton::clicked, this, [this, openSheet = std::move(openSheet)] { openSheet(row_); });
  top->addWidget(sheet_, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(8);
  traits_ = new ClientTraitPills(true);
  column->addWidget(traits_);
  column->addSpacing(12);
  auto* stageLine = new QHBoxLayout;
  stage_ = makeLabel(QString(), TextRole::labelMedium);
  stage_->setObjectName(QStringLiteral("cardStage"));
  stageLine->addWidget(stage_);
  stageLine->addStretch(1);
  count_ = makeLabel(QString(), TextRole::bodySmall);
  count_->setObjectName(QStringLiteral("cardSteps"));
  stageLine->addWidget(count_);
  column->addLayout(stageLine);
  column->addSpacing(6);
  bar_ = new ProgressLine(5);
  column->addWidget(bar_);
  setChild(body);
  setOnTap([this, openClient = std::move(openClient)] { openClient(row_.company.id); });
}

void BoardCard::setRow(const CompanyClosing& row, bool own, const ClientProfile& profile, const AppL10n& l10n) {
  // Stored ahead of the early return: a row can differ in something the card doesn't show, such as
  // its note, and the sheet button must still pass on the new one.
  row_ = row;
  const Shown next{.name = row.company.name,
                   .facts = factsOf(row.company),
                   .stage = row.stage,
                   .done = row.done(),
                   .steps = row.steps(),
                   .own = own,
                   .profile = profile,
                   .locale = l10n.localeName()};
  // The locale is part of Shown, so a language change gets past this check even when the row is
  // the same.
  if (shown_ == next) return;
  const bool first = !shown_;
  if (first || shown_->name != next.name) {
    setObjectName(QStringLiteral("card:") + row.company.id);
    name_->setText(next.name);
    // The avatar takes the first letter in upper case, so "arta" gives "A"; an empty name gives
    // "?".
    avatar_->setText(next.name.isEmpty() ? QStringLiteral("?") : next.name.left(1).toUpper());
  }
  if (first || shown_->facts != next.facts) facts_->setText(next.facts);
  const QColor stage = stageColor(next.stage);
  // The own flag counts here as well as the stage, since the office's own card has a dark letter
  // on gold while a client's has the stage colour on a faint tint of it.
  if (first || shown_->stage != next.stage || shown_->own != next.own) {
    QColor tint = stage;
    tint.setAlphaF(0.16);
    avatar_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px; font-weight: 800; }")
                               .arg(css(own ? kPanel : stage), css(own ? kGold : tint)));
    stage_->setStyleSheet(QStringLiteral("color: %1;").arg(css(stage)));
  }
  if (first || shown_->own != next.own)
    setStyleSheet(own ? QStringLiteral("vt--AppCard { border: 1px solid %1; }").arg(css(QColor(0xE6, 0xB4, 0x22, 153)))
                      : QString());
  // The pills take their wording from l10n, so they are set again on a new locale even if the
  // profile is unchanged.
  if (first || shown_->profile != next.profile || shown_->locale != next.locale) traits_->setProfile(profile, l10n);
  sheet_->setToolTip(board_texts::closing.in(l10n));
  stage_->setText(QStringLiteral("● ") + stageLabel(l10n, next.stage));
  count_->setText(QString::number(next.done) + u'/' + board_texts::steps.of(l10n, next.steps));
  // The order of the tests matters: a finished closing is green even on the own card, which is
  // otherwise gold; the remaining cards take the stage colour. With 3 of 4 steps done the bar
  // stands at 0.75.
  const QColor barColour = next.done == next.steps ? kComplete : own ? kGold : stage;
  bar_->setValue(static_cast<double>(next.done) / next.steps, [barColour](const AppTheme&) { return barColour; },
                 [](const AppTheme& look) { return look.colors().surfaceContainerHigh; });
  // Remembered last, because the comparisons above need the previous values.
  shown_ = next;
}

}  // namespace vt
