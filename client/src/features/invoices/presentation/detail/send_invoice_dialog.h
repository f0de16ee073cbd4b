#pragma once

#include <QDialog>
#include <QUrl>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/invoice_sheet.h"
#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace vt {

class AppL10n;

// The recipient, subject and message a send dialog starts with.
struct InvoiceMailDraft {
  QString to;
  QString subject;
  QString message;
};

InvoiceMailDraft invoiceMailDraft(const Company& company, const Invoice& invoice, const std::optional<Partner>& partner,
                                  const AppL10n& l10n);

// A "mailto" address with the subject and body as query parameters; every
// character but the unreserved ones is percent-encoded, so "+", "&" and line
// breaks arrive as typed.
QUrl mailtoUrl(const QString& to, const QString& subject, const QString& body);

// Sends a sale invoice's PDF to its customer: recipient, subject and message,
// checked only when Send is pressed. A failure keeps what was typed.
class SendInvoiceDialog : public QDialog {
  Q_OBJECT

 public:
  // `coupon`: the invoice's fiscal receipt, printed on the attached PDF.
  SendInvoiceDialog(ProviderContainer& container, Company company, Invoice invoice, std::optional<Partner> partner,
                    QWidget* parent = nullptr, std::optional<SheetCoupon> coupon = std::nullopt);

  Future<void> send();
  bool isSending() const { return sending_; }

 private:
  void setSending(bool sending);

  ProviderContainer& container_;
  Company company_;
  Invoice invoice_;
  std::optional<Partner> partner_;
  std::optional<SheetCoupon> coupon_;
  bool sending_ = false;
  QLineEdit* to_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QPlainTextEdit* message_ = nullptr;
  QLabel* toError_ = nullptr;
  QLabel* subjectError_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QPushButton* mailApp_ = nullptr;
};

// Opens the dialog; completes when it closes.
Future<void> showSendInvoiceDialog(QWidget* context, ProviderContainer& container, const Company& company,
                                   const Invoice& invoice, const std::optional<Partner>& partner,
                                   std::optional<SheetCoupon> coupon = std::nullopt);

}  // namespace vt
