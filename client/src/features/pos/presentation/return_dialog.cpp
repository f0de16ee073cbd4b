/*
 * Lets the user pick how much of each sold line comes back and how the money is refunded, then
 * submits that choice. The state is a map of chosen quantities, the refund method and a busy flag;
 * clicks change it and redraw() carries it to the widgets. Confirming takes a copy of the choice,
 * waits for the submit function and closes the dialog when no failure comes back.
 * showReturnDialog() then collects the stored answer.
 */
#include "features/pos/presentation/return_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/pos/presentation/pos_texts.h"
#include "platform/async/failure_of.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = pos_texts;

ReturnDialog::ReturnDialog(QWidget* parent, const AppL10n& l10n, Invoice sale, pos_checkout::Quantities returnable,
                           ReturnSubmit submit)
    : QDialog(parent),
      l10n_(l10n),
      sale_(std::move(sale)),
      returnable_(std::move(returnable)),
      submit_(std::move(submit)) {
  setObjectName(QStringLiteral("returnDialog"));
  const QString titleText = texts::returnFrom.in(l10n) + sale_.number;
  setWindowTitle(titleText);
  setFixedWidth(460);
  const QFont mono = MonoTextStyle::mono(AppTheme::current()).font;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(titleText);
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);
  auto* explained = new QLabel(texts::returnExplained.in(l10n));
  explained->setWordWrap(true);
  setTextStyle(explained, TextRole::bodySmall);
  column->addWidget(explained);

  auto* lines = new QWidget;
  auto* grid = new QGridLayout(lines);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  grid->setColumnStretch(0, 1);
  int r = 0;
  for (const InvoiceLine& line : sale_.lines) {
    // A line missing from the map reads as 0 and gets no row, the same as a line with nothing left
    // to return.
    const double limit = returnable_.value(line.id, 0);
    if (!(limit > 0)) continue;
    Row row;
    auto* description = new ElidedLabel(line.description);
    description->setObjectName(QStringLiteral("returnLine"));
    grid->addWidget(description, r, 0);
    row.minus = new QPushButton(QStringLiteral("−"));
    row.minus->setObjectName(QStringLiteral("returnMinus"));
    // A square of 40 holds the sign whole without the buttons' side padding.
    row.minus->setFixedWidth(40);
    row.minus->setStyleSheet(QStringLiteral("padding: 0;"));
    // The id is captured by value, as `line` is gone when the click comes; step() looks the line
    // up again by it.
    connect(row.minus, &QPushButton::clicked, this, [this, id = line.id] { step(id, false); });
    grid->addWidget(row.minus, r, 1);
    row.quantity = new QLabel;
    row.quantity->setObjectName(QStringLiteral("returnQuantity"));
    row.quantity->setFont(mono);
    row.quantity->setAlignment(Qt::AlignCenter);
    grid->addWidget(row.quantity, r, 2);
    row.plus = new QPushButton(QStringLiteral("+"));
    row.plus->setObjectName(QStringLiteral("returnPlus"));
    row.plus->setFixedWidth(40);
    row.plus->setStyleSheet(QStringLiteral("padding: 0;"));
    connect(row.plus, &QPushButton::clicked, this, [this, id = line.id] { step(id, true); });
    grid->addWidget(row.plus, r, 3);
    row.amount = new QLabel;
    row.amount->setObjectName(QStringLiteral("returnAmount"));
    row.amount->setFont(mono);
    row.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.amount->setMinimumWidth(84);
    grid->addWidget(row.amount, r, 4);
    // The grid row advances for shown lines alone, so skipped lines leave no gap. `rows_` lets
    // redraw() find the widgets by line id.
    rows_.insert(line.id, row);
    ++r;
  }
  column->addWidget(lines);

  // The refund method as a segmented choice.
  auto* methods = new QHBoxLayout;
  methods->setSpacing(0);
  cash_ = new QPushButton(texts::cash.in(l10n));
  cash_->setObjectName(QStringLiteral("returnCash"));
  bank_ = new QPushButton(texts::bank.in(l10n));
  bank_->setObjectName(QStringLiteral("returnBank"));
  // No button group ties the two together. A click on the checked segment would uncheck it, and
  // the redraw() after each click sets both from `method_` again.
  for (QPushButton* segment : {cash_, bank_}) {
    segment->setProperty("variant", "segment");
    segment->setCheckable(true);
    methods->addWidget(segment, 1);
  }
  connect(cash_, &QPushButton::clicked, this, [this] {
    method_ = QStringLiteral("cash");
    redraw();
  });
  connect(bank_, &QPushButton::clicked, this, [this] {
    method_ = QStringLiteral("bank");
    redraw();
  });
  column->addLayout(methods);

  auto* totalRow = new QHBoxLayout;
  auto* caption = new QLabel(texts::refundToCustomer.in(l10n).toUpper());
  setTextStyle(caption, TextRole::labelSmall);
  totalRow->addWidget(caption, 1);
  total_ = new QLabel;
  total_->setObjectName(QStringLiteral("returnTotal"));
  setTextStyle(total_, TextRole::titleLarge);
  totalRow->addWidget(total_);
  column->addLayout(totalRow);

  auto* footer = new QLabel(texts::couponRefersTo.in(l10n) + sale_.number + texts::originalStays.in(l10n));
  footer->setWordWrap(true);
  setTextStyle(footer, TextRole::bodySmall);
  column->addWidget(footer);

  error_ = new QLabel;
  error_->setObjectName(QStringLiteral("returnError"));
  error_->setWordWrap(true);
  setTone(error_, QStringLiteral("error"));
  error_->hide();
  column->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* dismiss = new QPushButton(texts::cancel.in(l10n));
  dismiss->setObjectName(QStringLiteral("returnCancel"));
  dismiss->setProperty("variant", "text");
  connect(dismiss, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(dismiss);
  confirm_ = new QPushButton;
  confirm_->setObjectName(QStringLiteral("return-confirm"));
  confirm_->setProperty("variant", "filled");
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  buttons->addWidget(confirm_);
  column->addLayout(buttons);
  // Fills in the quantities, amounts, total and button states, which have been left blank so far;
  // it needs all the widgets above to exist.
  redraw();
}

// Creates the map on first use with 0 for each line of the sale, and hands out a reference, so
// that step() changes the stored quantities directly.
pos_checkout::Quantities& ReturnDialog::qty() {
  if (!qty_) {
    qty_.emplace();
    for (const InvoiceLine& line : sale_.lines) qty_->insert(line.id, 0);
  }
  return *qty_;
}

void ReturnDialog::step(const QString& lineId, bool up) {
  if (busy_) return;
  const double limit = returnable_.value(lineId, 0);
  // A reference into the map: the new quantity is written through it before redraw() reads the
  // map.
  double& chosen = qty()[lineId];
  chosen = up ? return_choice::stepUp(chosen, limit) : return_choice::stepDown(chosen, limit);
  redraw();
}

// Lines left at 0 are dropped: chosen quantities of 2 and 0 give a choice with the first line
// alone.
ReturnChoice ReturnDialog::choice() const {
  ReturnChoice made{.method = method_};
  if (qty_)
    for (auto it = qty_->cbegin(); it != qty_->cend(); ++it)
      if (it.value() > 0) made.quantities.insert(it.key(), it.value());
  return made;
}

void ReturnDialog::redraw() {
  const pos_checkout::Quantities& chosen = qty();
  for (const InvoiceLine& line : sale_.lines) {
    // Lines with nothing to return have no row to update.
    if (!rows_.contains(line.id)) continue;
    const Row& row = rows_[line.id];
    const double limit = returnable_.value(line.id, 0);
    const double value = chosen.value(line.id, 0);
    // With a limit of 3, a value of 0 leaves just plus enabled, 1 enables both and 3 leaves just
    // minus. While a return is being submitted both are off.
    row.minus->setEnabled(value > 0 && !busy_);
    row.plus->setEnabled(value < limit && !busy_);
    row.quantity->setText(return_choice::quantityText(value, limit) + texts::of.in(l10n_) +
                          return_choice::quantityText(limit, limit));
    // A dash stands for no amount, either because nothing is chosen or because the sold quantity
    // is 0, in which case rowAmount() is not asked.
    const bool counts = value > 0 && line.quantity != 0;
    row.amount->setText(counts ? formatMoney(return_choice::rowAmount(line, value)) : QStringLiteral("—"));
  }
  cash_->setChecked(method_ == u"cash");
  bank_->setChecked(method_ == u"bank");
  const double total = return_choice::total(sale_, chosen);
  total_->setText(formatMoney(total));
  confirm_->setText(texts::returnItems.in(l10n_) + QStringLiteral(" · ") + formatMoney(total));
  confirm_->setEnabled(total > 0 && !busy_);
}

// Repeats the condition that enables the button, so that a call during a submit or with nothing to
// refund has no effect.
Future<void> ReturnDialog::confirm() {
  if (busy_ || !(return_choice::total(sale_, qty()) > 0)) co_return;
  // This copy is both submitted and answered, so a change of state during the wait cannot make the
  // two differ.
  const ReturnChoice chosen = choice();
  // Set before redraw(), which reads it to disable the buttons.
  busy_ = true;
  error_->hide();
  redraw();
  QPointer<ReturnDialog> self(this);
  Future<std::optional<QString>> submitting = failureOf([this, chosen] { return submit_(chosen); });
  const std::optional<QString> failure = co_await submitting;
  // The dialog may have been destroyed during the wait, so no member is used before this test.
  if (!self) co_return;
  // Cleared before the redraw() below, which would otherwise leave the buttons disabled after a
  // failure.
  busy_ = false;
  if (failure) {
    error_->setText(*failure);
    error_->show();
    redraw();
    co_return;
  }
  // Stored before accept(), because the closing callback in showReturnDialog() reads the answer
  // from the dialog.
  answer_ = chosen;
  accept();
}

Future<std::optional<ReturnChoice>> showReturnDialog(QWidget* context, ProviderContainer& container, Invoice sale,
                                                     pos_checkout::Quantities returnable, ReturnSubmit submit) {
  // The dialog is given the localisation by reference. This pointer lives in the coroutine until
  // the dialog has closed, and the callback holds a second one.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  auto* dialog = new ReturnDialog(context, *l10n, std::move(sale), std::move(returnable), std::move(submit));
  Future<std::optional<ReturnChoice>> closed = showModal<std::optional<ReturnChoice>>(
      dialog, [l10n](QDialog& shown, int) { return static_cast<ReturnDialog&>(shown).answer(); });
  co_return co_await closed;
}

}  // namespace vt
