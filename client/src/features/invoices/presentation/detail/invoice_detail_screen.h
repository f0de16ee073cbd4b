#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QVBoxLayout;

namespace vt {

class AppRouter;

// One sale or purchase invoice of the selected company with what can be
// done to it: issue, record a payment, invoice a delivery note, print, edit,
// cancel and delete. A failed command shows its error and the screen stays
// on the invoice.
class InvoiceDetailScreen : public QWidget {
  Q_OBJECT

 public:
  InvoiceDetailScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind, QString invoiceId,
                      QWidget* parent = nullptr);

  Future<void> issue();
  Future<void> cancel();
  // A sale: through the cancellation dialog, which also cancels its coupon.
  Future<void> cancelSale();
  // Goods of a sale back through the return dialog; opens the return.
  Future<void> returnGoods();
  Future<void> remove();
  Future<void> recordPayment();
  Future<void> makeInvoice();
  // The invoice through the system's print dialog (which also saves a PDF).
  Future<void> printDocument();
  Future<void> previewCoupon(FiscalCoupon coupon, Company company);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  std::optional<Invoice> shown() const;
  void reportFailure();
  // Records the payment; the dialog stays open, its Save enabled again, when it failed.
  Future<void> submitPayment(QPointer<QDialog> open, QPointer<QPushButton> save, Invoice invoice, double amount,
                             QDate date, QString method, std::optional<QString> accountId, QString reference);

  Watcher watcher_;
  AppRouter& router_;
  InvoiceKind kind_;
  QString invoiceId_;
  QString shownKey_;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace vt
