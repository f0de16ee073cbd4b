/*
 * Gives the invoice page tests a fixture that opens the page over local data and reads back what
 * it shows. A test calls `open` first, since the helpers look things up in `screen` and
 * `container`; it may then set `failing` on `invoices`, trigger a command and wait with
 * `settleUntil` or `shownDialog`. Results are read either from the page, as `menu` and `snack` do,
 * or from the invoice stream through `stored`.
 */
#pragma once

#include "features/invoices/presentation/detail/invoice_detail_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <stdexcept>

#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_device_codec.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/items_repository.h"
#include "features/items/data/local_items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"

// What the invoice page tests share: invoices whose commands can be made to
// fail and the page opened over them.

namespace vt {

using test::company;

// The local invoices, whose saves and deletes fail while `failing` holds.
class Invoices : public LocalInvoicesRepository {
 public:
  using LocalInvoicesRepository::LocalInvoicesRepository;
  Future<Invoice> save(const Invoice& invoice) override {
    // The error travels in the returned future and is not thrown, and the stored invoices stay
    // untouched.
    if (failing) return Future<Invoice>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalInvoicesRepository::save(invoice);
  }
  Future<void> remove(const QString& id) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalInvoicesRepository::remove(id);
  }
  // Read at the moment of a call, so a test can switch it on after the page has opened. `open`
  // makes a new repository and so starts again with false.
  bool failing = false;
};

// The line is exempt and priced at 2, so the gross is twice the quantity: 3 gives 6.
inline Invoice draftSale(const char* id, double quantity) {
  Invoice invoice{.id = id,
                  .companyId = "c1",
                  .number = "F-2026-001",
                  .partnerName = "Drita",
                  .date = QDate(2026, 3, 2),
                  .dueDate = QDate(2026, 4, 1),
                  .status = InvoiceStatus::draft};
  invoice.lines.push_back(InvoiceLine{
      .itemId = "flour", .description = "Miell", .quantity = quantity, .unitPrice = 2, .vatRate = VatRate::exempt});
  return invoice;
}

class InvoiceDetailScreenTest : public test::ScreenTest {
 protected:
  // Opens the page of `invoice` over a company "c1" with one stock item and an
  // active till; `coupons` are its fiscal coupons.
  void open(const Invoice& invoice, const QList<FiscalCoupon>& coupons = {});
  template <class Done>
  void settleUntil(Done done) {
    // Waits at most two seconds for `done`, then lets the remaining work settle.
    runEventsUntil(done, std::chrono::seconds(2));
    settle();
  }
  QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(name); }
  // The dialog of that name once it shows, or null.
  static QDialog* shownDialog(const char* name) {
    QDialog* dialog = nullptr;
    // Dialogs are windows of their own and not found under `screen`, so the top-level widgets are
    // searched. A widget of that name that is no `QDialog` gives null, and the wait goes on.
    runEventsUntil(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible()) dialog = qobject_cast<QDialog*>(top);
          return dialog != nullptr;
        },
        std::chrono::seconds(2));
    return dialog;
  }
  QStringList menu() {
    QStringList shown;
    // Needs the menu button to exist, which `open` waits for. A disabled action is listed with "
    // (off)", so one list comparison checks texts, order and state.
    for (QAction* action : screen->findChild<QToolButton*>("invoiceMenu")->menu()->actions())
      shown << action->text() + (action->isEnabled() ? "" : " (off)");
    return shown;
  }
  QString snack() {
    // The search starts at the window because the bar need not be a child of the page. No bar
    // reads as an empty string.
    auto* bar = screen->window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }
  // Cancelled also stands for "not loaded" and "not found", so expecting it can't prove that an
  // invoice was cancelled; it does fit a check that one is gone.
  InvoiceStatus stored(const QString& id) {
    const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
    if (!listed.hasValue()) return InvoiceStatus::cancelled;
    for (const Invoice& invoice : *listed.valueOrNull())
      if (invoice.id == id) return invoice.status;
    return InvoiceStatus::cancelled;
  }

  // Members are destroyed in reverse order: the subscriptions first, then the page, then this
  // pointer, and all of them before the base class.
  std::shared_ptr<Invoices> invoices;
  std::unique_ptr<InvoiceDetailScreen> screen;
  std::vector<Subscription> keep;
};

}  // namespace vt
