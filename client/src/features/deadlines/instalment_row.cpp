/*
 * Shows one instalment and stores the tick its box is given. The constructor builds two holders
 * for a single status label, and resizeEvent moves the label between them with the window's width.
 * toggle makes a changed copy of the agreement and passes it to storeTick, which reports back only
 * on failure. The row never updates its own agreement or status text, so its owner has to build a
 * new row to show a stored change.
 */
#include "features/deadlines/instalment_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/deadlines/presentation/deadline_status.h"
#include "features/deadlines/presentation/deadlines_view_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = deadlines_view_texts;

namespace {

// The agreement comes by value because the coroutine goes on after toggle has returned and its
// local is gone. The container is held by reference and has to outlive the write.
Future<void> storeTick(QPointer<InstalmentRow> row, ProviderContainer& container, TaxAgreement changed,
                       std::function<void(const QString&)> failed) {
  try {
    Future<void> write = container.read(taxAgreementsRepositoryProvider)->upsert(changed);
    co_await write;
  } catch (...) {
    // The row can be destroyed while the write runs; its failure is then dropped.
    if (row) failed(errorMessage(std::current_exception()));
  }
}

}  // namespace

QWidget* deadlineBadge(const QString& code) {
  QLabel* badge = makeLabel(code, TextRole::labelMedium);
  badge->setObjectName(QStringLiteral("deadlineBadge"));
  badge->setAlignment(Qt::AlignCenter);
  // A minimum, not a fixed size, so a longer code can widen the badge.
  badge->setMinimumSize(44, 36);
  badge->setProperty("badge", true);
  return badge;
}

InstalmentRow::InstalmentRow(ProviderContainer& container, TaxAgreement agreement, Instalment instalment, QDate today,
                             bool standalone, QWidget* parent)
    : QWidget(parent), container_(container), agreement_(std::move(agreement)), instalment_(std::move(instalment)),
      today_(today) {
  // Agreement id and number together tell rows of different agreements apart, as each agreement
  // numbers its own from 0 or 1.
  setObjectName(QStringLiteral("instalment:") + agreement_.id + QLatin1Char(':') + QString::number(instalment_.n));
  const AppL10n& l10n = *container.read(appL10nProvider);
  auto* body = new QWidget;
  auto* line = new QHBoxLayout(body);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  if (standalone) line->addWidget(deadlineBadge(QStringLiteral("ATK")));
  // Shares its name with the namespace alias. Before `::` only namespaces and types are looked up,
  // so `texts::downPayment` below still finds the alias.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  const QString label = standalone ? instalmentTitle(instalment_, agreement_, l10n)
                        : instalment_.n == 0
                            ? texts::downPayment.in(l10n)
                            : texts::instalment.in(l10n) + QString::number(instalment_.n) + QLatin1Char('/') +
                                  QString::number(agreement_.months);
  QLabel* title = makeLabel(label, standalone ? TextRole::titleSmall : TextRole::bodyMedium);
  title->setWordWrap(true);
  texts->addWidget(title);
  QString detail = formatDate(instalment_.due) + QStringLiteral(" · ") + formatMoney(instalment_.amount);
  if (standalone && !agreement_.number.isEmpty()) detail += QStringLiteral(" · ") + agreement_.number;
  texts->addWidget(makeLabel(detail, TextRole::bodySmall));
  const DeadlineStatus status = instalmentStatus(l10n, instalment_, today_);
  status_ = makeLabel(status.text, TextRole::bodyMedium);
  status_->setObjectName(QStringLiteral("instalmentStatus"));
  setTone(status_, toneName(status.tone));
  statusBelow_ = new QWidget;
  statusBelow_->setLayout(new QVBoxLayout);
  statusBelow_->layout()->setContentsMargins(0, 0, 0, 0);
  texts->addWidget(statusBelow_);
  failure_ = makeLabel(QString(), TextRole::bodySmall);
  failure_->setObjectName(QStringLiteral("instalmentFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  texts->addWidget(failure_);
  line->addLayout(texts, 1);
  statusBeside_ = new QWidget;
  statusBeside_->setLayout(new QVBoxLayout);
  statusBeside_->layout()->setContentsMargins(0, 0, 0, 0);
  // The label starts beside the text; resizeEvent moves it below when the window is compact.
  statusBeside_->layout()->addWidget(status_);
  line->addWidget(statusBeside_);
  box_ = new QCheckBox;
  box_->setObjectName(QStringLiteral("instalmentPaid"));
  box_->setChecked(instalment_.paidOn.has_value());
  // A voided agreement shows its ticks but takes no new ones.
  box_->setEnabled(agreement_.status != AgreementStatus::broken);
  // Connected after setChecked, which would otherwise emit toggled for a paid instalment and write
  // it again on building the row.
  connect(box_, &QCheckBox::toggled, this, [this](bool paid) { toggle(paid); });
  line->addWidget(box_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (standalone) {
    outer->addWidget(new AppCard(body, {16, 12, 16, 12}));
  } else {
    outer->addWidget(body);
  }
}

void InstalmentRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Measures the window, not the row, so rows of different widths in one window switch together.
  const bool compact = ResponsiveContext::isCompactWidth(window() ? window()->width() : width());
  QWidget* target = compact ? statusBelow_ : statusBeside_;
  // Adding the label to the other holder's layout also reparents it, so the parent tells where it
  // is now.
  if (status_->parentWidget() != target) target->layout()->addWidget(status_);
  statusBelow_->setVisible(compact);
  statusBeside_->setVisible(!compact);
}

void InstalmentRow::toggle(bool paid) {
  failure_->hide();
  // Paid means paid on the day the row was built with. agreement_ itself stays as it was, so a
  // failed write leaves nothing to undo but the box.
  const TaxAgreement changed =
      agreement_.markPaid(instalment_.n, paid ? std::optional(today_) : std::optional<QDate>());
  QPointer<InstalmentRow> self(this);
  std::ignore = storeTick(self, container_, changed, [self, paid](const QString& message) {
    if (!self) return;
    self->failure_->setText(texts::writeFailed.in(*self->container_.read(appL10nProvider)) + message);
    self->failure_->show();
    // Without the blocker setChecked would call toggle again, which would hide the message just
    // shown and start a second write.
    const QSignalBlocker quiet(self->box_);
    self->box_->setChecked(!paid);
  });
}

}  // namespace vt
