/*
 * Lets the user choose a customer and a period, shows which invoices a summary invoice would
 * cover, and creates it. Changes of customer, dates or invoices lead to refresh(), which works out
 * the candidates again for both the line and the button. create() waits for the controller, stores
 * the result and closes the dialog; showSummaryInvoiceDialog() picks that result up, reports it
 * and opens the new invoice.
 */
#include "features/invoices/presentation/lists/summary_invoice_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/domain/summary_invoice.h"
#include "features/invoices/invoices_module.h"
#include "features/invoices/presentation/lists/invoice_list_texts.h"
#include "features/partners/partner_picker.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/money_format.h"
#include "ui/labelled_field.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = invoice_list_texts;
namespace {

QDateEdit* dateField(const QDate& date) {
  auto* field = new QDateEdit(date);
  field->setCalendarPopup(true);
  field->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
  field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return field;
}

}  // namespace

// The period starts as the current month up to today. Adding 1 minus the day of the month gives
// the first: on the 17th that is 16 days back.
SummaryInvoiceDialog::SummaryInvoiceDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent),
      watcher_(container, [this] { refresh(); }),
      from_(QDate::currentDate().addDays(1 - QDate::currentDate().day())),
      to_(QDate::currentDate()) {
  setObjectName(QStringLiteral("summaryInvoiceDialog"));
  const AppL10n& l10n = *container.read(appL10nProvider);
  setWindowTitle(texts::summaryButton.in(l10n));
  setFixedWidth(440);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  auto* title = new QLabel(texts::summaryButton.in(l10n));
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);
  auto* explanation = new QLabel(texts::summaryExplanation.in(l10n));
  explanation->setWordWrap(true);
  setTextStyle(explanation, TextRole::bodySmall);
  column->addWidget(explanation);
  // The customer, chosen or created on the sale side.
  picker_ = makePartnerPicker(
      container, true,
      [this](const Partner& customer) {
        customer_ = customer;
        refresh();
      },
      this);
  picker_.widget->setObjectName(QStringLiteral("summaryCustomer"));
  column->addWidget(picker_.widget);
  auto* dates = new QHBoxLayout;
  dates->setSpacing(12);
  fromField_ = dateField(from_);
  fromField_->setObjectName(QStringLiteral("summaryFrom"));
  toField_ = dateField(to_);
  toField_->setObjectName(QStringLiteral("summaryTo"));
  // Connected after dateField() has set the first date, so building the dialog triggers no
  // refresh() before line_ and createButton_ exist.
  connect(fromField_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    from_ = date;
    refresh();
  });
  connect(toField_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    to_ = date;
    refresh();
  });
  dates->addWidget(labelledField(new QLabel(texts::fromWord.in(l10n)), fromField_), 1);
  dates->addWidget(labelledField(new QLabel(texts::toWord.in(l10n)), toField_), 1);
  column->addLayout(dates);
  line_ = new QLabel;
  line_->setObjectName(QStringLiteral("summaryCandidates"));
  line_->setWordWrap(true);
  column->addWidget(line_);
  auto* buttons = new QDialogButtonBox;
  auto* cancel = buttons->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
  cancel->setProperty("variant", "text");
  createButton_ = buttons->addButton(texts::createInvoice.in(l10n), QDialogButtonBox::AcceptRole);
  createButton_->setObjectName(QStringLiteral("summaryCreate"));
  createButton_->setProperty("variant", "filled");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(createButton_, &QPushButton::clicked, this, [this] { create(); });
  column->addWidget(buttons);
  refresh();
}

// Stores the customer itself rather than counting on the picker to call back when its value is
// set.
void SummaryInvoiceDialog::setCustomer(const Partner& customer) {
  customer_ = customer;
  picker_.setValue(customer);
  refresh();
}

// Setting a field to a different date already runs its handler, so refresh() may briefly see the
// new start with the old end. The assignments and the last refresh() settle both dates, also when
// a field did not change.
void SummaryInvoiceDialog::setPeriod(const QDate& from, const QDate& to) {
  fromField_->setDate(from);
  toField_->setDate(to);
  from_ = from;
  to_ = to;
  refresh();
}

// Gives an empty list without a customer or before the invoices have arrived. It just reads the
// stream; refresh() holds the watch that brings later changes in.
std::vector<Invoice> SummaryInvoiceDialog::candidates() const {
  if (!customer_) return {};
  const AsyncValue<QList<Invoice>>& invoices = watcher_.container().read(invoicesStreamProvider);
  if (!invoices.hasValue()) return {};
  return SummaryInvoice::candidates(*invoices.valueOrNull(), from_, customer_->id, to_);
}

QString SummaryInvoiceDialog::candidateLine() const {
  if (!customer_) return {};
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const std::vector<Invoice> found = candidates();
  if (found.empty()) return texts::noCandidates.in(l10n);
  double sum = 0;
  // Goes through cents() after each addition, so that tiny binary remainders do not build up over
  // many invoices.
  for (const Invoice& invoice : found) sum = cents(sum + invoice.gross());
  return texts::candidates.of(l10n, found.size()) + formatMoney(sum);
}

// The creating_ flag blocks a second click while the first request is still running.
bool SummaryInvoiceDialog::canCreate() const { return customer_ && !creating_ && !candidates().empty(); }

void SummaryInvoiceDialog::refresh() {
  // The values returned by these two watches are not used; the watches are there to have refresh()
  // called again on a change.
  watcher_.watch(invoicesControllerProvider);
  watcher_.watch(invoicesStreamProvider);
  line_->setText(candidateLine());
  line_->setVisible(customer_.has_value());
  createButton_->setEnabled(canCreate());
}

Future<void> SummaryInvoiceDialog::create() {
  if (!canCreate()) co_return;
  const std::optional<Company> company = watcher_.container().read(selectedCompanyProvider);
  if (!company) co_return;
  // Set and shown before the wait, so the button is already disabled while the request runs.
  creating_ = true;
  refresh();
  QPointer<SummaryInvoiceDialog> self(this);
  InvoicesController& controller = watcher_.container().notifier(invoicesControllerProvider);
  Future<std::optional<Invoice>> creating =
      controller.createSummaryInvoice(from_, customer_->id, customer_->name, company->invoicePrefix, to_);
  const std::optional<Invoice> made = co_await creating;
  // The dialog may be destroyed during the wait. After it, no member may be touched until self has
  // been tested.
  if (!self) co_return;
  creating_ = false;
  // Must be stored before accept() or reject(), since the caller reads created() once the dialog
  // closes.
  created_ = made;
  if (made)
    accept();
  else
    reject();
}

// The container and router are used again after the dialog has closed, so both must outlive it.
Future<void> showSummaryInvoiceDialog(QWidget* context, ProviderContainer& container, AppRouter& router) {
  if (!container.read(selectedCompanyProvider)) co_return;
  QPointer<QWidget> screen(context);
  auto* dialog = new SummaryInvoiceDialog(container, context);
  // The result comes from created(), not from the dialog's return code. Cancelling leaves it
  // empty, and nothing follows.
  Future<std::optional<Invoice>> closed = showModal<std::optional<Invoice>>(
      dialog, [](QDialog& shown, int) { return static_cast<SummaryInvoiceDialog&>(shown).created(); });
  const std::optional<Invoice> made = co_await closed;
  // The screen behind the dialog can vanish while it is open; then there is no place for the
  // message and no navigation takes place.
  if (!made || !screen) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  showSnackBar(screen, texts::summaryDoneBefore.in(l10n) + made->number + texts::summaryDoneAfter.in(l10n));
  router.goNamed(routes::saleDetail, {{QStringLiteral("invoiceId"), made->id}});
}

}  // namespace vt
