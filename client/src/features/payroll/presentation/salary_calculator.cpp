#include "features/payroll/presentation/salary_calculator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/payroll/domain/salary_breakdown.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/fit_row.h"
#include "ui/form_sheet.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

QPushButton* segment(const QString& text, const QString& name, QButtonGroup* group, int id) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setProperty("variant", "segment");
  button->setCheckable(true);
  group->addButton(button, id);
  return button;
}

// Side by side where their words fit, else one over the other.
QWidget* segments(QList<QPushButton*> buttons) {
  auto* row = new FitRow(nullptr, 0);
  for (QPushButton* button : buttons) row->addPart(button, 1);
  return row;
}

enum Row { gross, pensionEmployee, taxable, incomeTax, net, pensionEmployer, employerCost, rowCount };

}  // namespace

SalaryCalculatorForm::SalaryCalculatorForm(std::shared_ptr<const AppL10n> shared, QDate on, QWidget* parent)
    : QWidget(parent), l10n_(std::move(shared)), on_(on) {
  const AppL10n& l10n = *l10n_;
  setObjectName(QStringLiteral("salaryCalculator"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(12);
  column->addWidget(makeLabel(texts::salaryCalculator.in(l10n), TextRole::headlineSmall));
  QLabel* line = makeLabel(texts::calculatorLine.in(l10n), TextRole::bodyMedium);
  line->setWordWrap(true);
  setTone(line, QStringLiteral("muted"));
  column->addWidget(line);

  direction_ = new QButtonGroup(this);
  column->addWidget(segments({segment(texts::fromGross.in(l10n), QStringLiteral("calcFromGross"), direction_, 0),
                              segment(texts::fromNet.in(l10n), QStringLiteral("calcFromNet"), direction_, 1)}));
  direction_->button(0)->setChecked(true);

  amountCaption_ = makeLabel(QString(), TextRole::labelMedium);
  column->addWidget(amountCaption_);
  amount_ = new QLineEdit;
  amount_->setObjectName(QStringLiteral("calcAmount"));
  amount_->setFont(MonoTextStyle::mono(AppTheme::current()).font);
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* euro = new QLabel(QStringLiteral("€"));
  auto* amountLine = new QHBoxLayout;
  amountLine->addWidget(amount_, 1);
  amountLine->addWidget(euro);
  column->addLayout(amountLine);

  employer_ = new QButtonGroup(this);
  column->addWidget(
      segments({segment(primaryEmployerLabel(l10n, on), QStringLiteral("calcPrimary"), employer_, 0),
                segment(texts::secondaryEmployer.in(l10n), QStringLiteral("calcSecondary"), employer_, 1)}));
  employer_->button(0)->setChecked(true);
  rule_ = makeLabel(QString(), TextRole::bodySmall);
  rule_->setObjectName(QStringLiteral("calcRule"));
  rule_->setWordWrap(true);
  column->addWidget(rule_);

  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  const QString minus = QString(QChar(0x2212));
  const QString labels[rowCount] = {
      texts::grossSalary.in(l10n),
      texts::pensionEmployee.in(l10n) + u' ' + minus + QStringLiteral("5 %"),
      texts::taxableBase.in(l10n),
      texts::incomeTax.in(l10n) + u' ' + minus,
      texts::net.in(l10n),
      texts::pensionEmployer.in(l10n) + QStringLiteral(" +5 %"),
      texts::employerCost.in(l10n),
  };
  int gridRow = 0;
  for (int r = 0; r < rowCount; ++r) {
    if (r == net || r == pensionEmployer) {
      auto* divider = new QFrame;
      divider->setFrameShape(QFrame::HLine);
      grid->addWidget(divider, gridRow++, 0, 1, 2);
    }
    QLabel* label = makeLabel(labels[r], TextRole::bodyMedium);
    label->setWordWrap(true);
    auto* value = new QLabel;
    value->setObjectName(QStringLiteral("calcValue%1").arg(r));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, gridRow, 0);
    grid->addWidget(value, gridRow++, 1);
    rowLabels_.append(label);
    values_.append(value);
  }
  column->addWidget(new AppCard(panel));
  QLabel* note = makeLabel(wageTaxLawNote(l10n, on), TextRole::bodySmall);
  note->setWordWrap(true);
  setTone(note, QStringLiteral("muted"));
  column->addWidget(note);

  connect(amount_, &QLineEdit::textChanged, this, [this] { recompute(); });
  connect(direction_, &QButtonGroup::idClicked, this, [this] { recompute(); });
  connect(employer_, &QButtonGroup::idClicked, this, [this] { recompute(); });
  recompute();
  amount_->setFocus();
}

void SalaryCalculatorForm::recompute() {
  const bool fromNet = direction_->checkedId() == 1;
  const bool primary = employer_->checkedId() == 0;
  amountCaption_->setText(fromNet ? texts::net.in(*l10n_) : texts::grossSalary.in(*l10n_));
  rule_->setText(primary ? mainJobRule(*l10n_, on_) : texts::secondJobRule.in(*l10n_));

  std::optional<SalaryBreakdown> breakdown;
  const std::optional<double> typed = parseAmountOrNull(amount_->text());
  if (typed && *typed > 0) {
    breakdown = fromNet ? SalaryBreakdown::fromNet(primary, *typed, on_)
                        : SalaryBreakdown::fromGross(primary, *typed, on_);
  }
  const double figures[rowCount] = {
      breakdown ? breakdown->gross : 0,         breakdown ? breakdown->pensionEmployee : 0,
      breakdown ? breakdown->taxable() : 0,     breakdown ? breakdown->incomeTax : 0,
      breakdown ? breakdown->net : 0,           breakdown ? breakdown->pensionEmployer : 0,
      breakdown ? breakdown->employerCost() : 0,
  };
  const AppTheme& theme = AppTheme::of(this);
  for (int r = 0; r < rowCount; ++r) {
    const bool strong = r == employerCost || (r == gross && fromNet) || (r == net && !fromNet);
    TextStyle style = strong ? MonoTextStyle::monoStrong(theme) : MonoTextStyle::mono(theme);
    QFont labelFont = rowLabels_[r]->font();
    labelFont.setBold(strong);
    if (strong) {
      style.font.setPointSizeF(style.font.pointSizeF() * 1.2);
      labelFont.setPointSizeF(QFont().pointSizeF() * 1.15);
    }
    values_[r]->setFont(style.font);
    rowLabels_[r]->setFont(labelFont);
    const QColor netColour = theme.colors().tertiary.isValid() ? theme.colors().tertiary : theme.colors().secondary;
    values_[r]->setStyleSheet(r == net ? QStringLiteral("color: %1;").arg(netColour.name()) : QString());
    values_[r]->setText(breakdown ? formatMoney(figures[r]) : QStringLiteral("—"));
  }
}

Future<void> showSalaryCalculator(QWidget* context, ProviderContainer& container) {
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  Future<std::optional<bool>> sheet = showFormSheet<bool>(
      context, container,
      [l10n](CloseForm<bool>) { return new SalaryCalculatorForm(l10n, QDate::currentDate()); }, 520);
  co_await sheet;
}

}  // namespace vt
