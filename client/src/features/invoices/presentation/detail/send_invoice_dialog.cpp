/*
 * Lets the user mail an invoice as a PDF, or hand the drafted text to the system's mail program.
 * invoiceMailDraft fills the three fields, which the user may edit. send() then checks address and
 * subject, builds the PDF, measures the request and passes it to InvoiceMail, while the other
 * button only opens a mailto link made from the fields. Building and sending are awaited, so the
 * dialog may be gone when send() resumes. A refusal or failure leaves the dialog open with its
 * buttons enabled again; success closes it.
 */
#include "features/invoices/presentation/detail/send_invoice_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/invoices/data/invoice_mail.h"
#include "features/invoices/presentation/detail/invoice_detail_texts.h"
#include "features/invoices/presentation/invoice_pdf.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_icon.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = invoice_detail_texts::mail;

// Builds the first wording of address, subject and message from the records, without changing
// them. With no IBAN the payment sentence is empty and the rest of the message stays the same.
InvoiceMailDraft invoiceMailDraft(const Company& company, const Invoice& invoice, const std::optional<Partner>& partner,
                                  const AppL10n& l10n) {
  const QString payment = company.iban.isEmpty() ? QString()
                                                 : texts::paymentTo.in(l10n) + company.bankName +
                                                       QStringLiteral(", IBAN ") + company.iban + u'.';
  const QString number = invoice.number;
  const QString d = formatDate(invoice.date);
  const QString e = formatDate(invoice.dueDate);
  // The amount named in the message is net plus VAT, whatever has been paid already.
  const QString g = formatMoney(cents(invoice.net() + invoice.vat()));
  const QString n = company.name;
  // All three versions are put together before tr3 is called, so a value added to one language has
  // to be added to the other two by hand.
  const QString message =
      tr3(l10n,
          QStringLiteral("Hello,\n\nPlease find attached invoice ") + number + QStringLiteral(" of ") + d +
              QStringLiteral(" for ") + g + QStringLiteral(", due on ") + e + QStringLiteral(".\n\n") + payment +
              QStringLiteral("\n\nThank you,\n") + n,
          QStringLiteral("Përshëndetje,\n\nBashkangjitur gjeni faturën ") + number + QStringLiteral(" të datës ") + d +
              QStringLiteral(" në shumën ") + g + QStringLiteral(", me afat pagese ") + e + QStringLiteral(".\n\n") +
              payment + QStringLiteral("\n\nFaleminderit,\n") + n,
          QStringLiteral("Poštovani,\n\nU prilogu je faktura ") + number + QStringLiteral(" od ") + d +
              QStringLiteral(" na iznos ") + g + QStringLiteral(", sa rokom plaćanja ") + e + QStringLiteral(".\n\n") +
              payment + QStringLiteral("\n\nHvala,\n") + n);
  // Without a partner the address starts empty and the user types it.
  return {partner ? partner->email : QString(), texts::subjectStart.in(l10n) + number + texts::subjectFrom.in(l10n) + n,
          message};
}

// Encodes each part on its own, so that "&" or "#" in a text cannot end its field: "A & B" becomes
// "A%20%26%20B". The "@" of the address stays readable.
QUrl mailtoUrl(const QString& to, const QString& subject, const QString& body) {
  const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(to.trimmed(), "@") +
                             "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
  // The parts are already encoded, so the bytes are parsed as they are; building from a plain
  // string could treat the percent signs differently.
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

// Takes the records by value and keeps them, so later changes to the caller's invoice do not reach
// the mail.
SendInvoiceDialog::SendInvoiceDialog(ProviderContainer& container, Company company, Invoice invoice,
                                     std::optional<Partner> partner, QWidget* parent,
                                     std::optional<SheetCoupon> coupon)
    : QDialog(parent),
      container_(container),
      company_(std::move(company)),
      invoice_(std::move(invoice)),
      partner_(std::move(partner)),
      coupon_(std::move(coupon)) {
  setObjectName(QStringLiteral("sendInvoiceDialog"));
  const AppL10n& l10n = *container_.read(appL10nProvider);
  const InvoiceMailDraft draft = invoiceMailDraft(company_, invoice_, partner_, l10n);
  setWindowTitle(texts::title.in(l10n));
  setFixedWidth(520);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);
  auto* title = new QLabel(texts::title.in(l10n));
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);
  // Adds caption, input and, if a pointer is given, a hidden error label that send() fills; the
  // message passes null because it is not checked.
  auto field = [&](const InlineText& caption, QWidget* input, QLabel** error) {
    auto* label = new QLabel(caption.in(l10n));
    setTextStyle(label, TextRole::labelMedium);
    column->addWidget(label);
    column->addWidget(input);
    if (error) {
      *error = new QLabel;
      setTone(*error, QStringLiteral("error"));
      (*error)->hide();
      column->addWidget(*error);
    }
  };
  to_ = new QLineEdit(draft.to);
  to_->setObjectName(QStringLiteral("mailTo"));
  to_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  field(texts::to, to_, &toError_);
  subject_ = new QLineEdit(draft.subject);
  subject_->setObjectName(QStringLiteral("mailSubject"));
  field(texts::subject, subject_, &subjectError_);
  message_ = new QPlainTextEdit(draft.message);
  message_->setObjectName(QStringLiteral("mailMessage"));
  // Keeps the message between 6 and 12 text lines high plus 12 pixels: a line spacing of 16 gives
  // 108 to 204.
  const int line = QFontMetrics(message_->font()).lineSpacing();
  message_->setMinimumHeight(6 * line + 12);
  message_->setMaximumHeight(12 * line + 12);
  field(texts::message, message_, nullptr);

  auto* buttons = new QDialogButtonBox;
  mailApp_ = buttons->addButton(texts::openMailApp.in(l10n), QDialogButtonBox::ActionRole);
  mailApp_->setObjectName(QStringLiteral("mailOpenApp"));
  mailApp_->setProperty("variant", "text");
  auto* cancel = buttons->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
  cancel->setProperty("variant", "text");
  // The action role does not close the dialog on a click; send() calls accept() itself once the
  // mail is out.
  sendButton_ = buttons->addButton(texts::send.in(l10n), QDialogButtonBox::ActionRole);
  sendButton_->setObjectName(QStringLiteral("mailSend"));
  sendButton_->setProperty("variant", "filled");
  sendButton_->setIcon(AppIcon{0xe163}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The fields are read at the click, so the link carries the user's edits; the dialog stays open.
  connect(mailApp_, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(mailtoUrl(to_->text(), subject_->text(), message_->toPlainText())); });
  connect(sendButton_, &QPushButton::clicked, this, [this] { send(); });
  column->addWidget(buttons);
}

// Keeps flag and buttons in step. Cancel is left enabled, so the user can close the dialog during
// a send.
void SendInvoiceDialog::setSending(bool sending) {
  sending_ = sending;
  sendButton_->setEnabled(!sending);
  mailApp_->setEnabled(!sending);
}

// Runs once at a time: the flag is set before the first await, so a second call returns at once.
Future<void> SendInvoiceDialog::send() {
  if (sending_) co_return;
  // Held as a shared pointer because the texts are still used after the awaits.
  const std::shared_ptr<const AppL10n> l10n = container_.read(appL10nProvider);
  const Validators validators(l10n);
  const std::optional<QString> badTo = validators.email(to_->text().trimmed());
  const std::optional<QString> badSubject = validators.required(subject_->text().trimmed());
  // Both fields are checked before returning, so both errors show together, and a corrected field
  // loses its old one.
  toError_->setText(badTo.value_or(QString()));
  toError_->setVisible(badTo.has_value());
  subjectError_->setText(badSubject.value_or(QString()));
  subjectError_->setVisible(badSubject.has_value());
  if (badTo || badSubject) co_return;
  setSending(true);
  // Becomes null when the dialog is destroyed; test it after an await before touching a member.
  QPointer<SendInvoiceDialog> self(this);
  const std::shared_ptr<InvoiceMail> mail = container_.read(invoiceMailProvider);
  std::exception_ptr failure;
  try {
    Future<QByteArray> building = InvoicePdf::build(company_, invoice_, *l10n, partner_, coupon_);
    const QByteArray pdf = co_await building;
    if (!self) co_return;
    const QString fileName = invoice_.number + QStringLiteral(".pdf");
    const QString message = message_->toPlainText().trimmed();
    const QString subject = subject_->text().trimmed();
    const QString to = to_->text().trimmed();
    // Refused here with the reason, rather than by the server after the upload.
    const qsizetype bytes = SupabaseInvoiceMail::bodyBytes(fileName, invoice_.id, message, pdf, subject, to);
    // The size was measured with the same arguments that send() gets below; keep the two calls
    // alike. The text shows millions of bytes with one decimal, so 12,340,000 reads 12.3, with the
    // locale's decimal sign. It also spells out the 10 MB limit, so a change to the constant needs
    // the text changed too.
    if (bytes > InvoiceMail::kMaxBodyBytes) {
      setSending(false);
      showSnackBar(this, texts::tooLarge.in(*l10n).arg(QLocale(l10n->localeName()).toString(bytes / 1e6, 'f', 1)));
      co_return;
    }
    Future<void> sending = mail->send(fileName, invoice_.id, message, pdf, subject, to);
    co_await sending;
  } catch (...) {
    // Kept for later so that the one check below covers success and failure alike.
    failure = std::current_exception();
  }
  if (!self) co_return;
  // The dialog closes on success, so the message goes on its parent; a failure is shown on the
  // dialog itself.
  QWidget* anchor = parentWidget() ? parentWidget() : this;
  if (!failure) {
    accept();
    showSnackBar(anchor, texts::sent.in(*l10n));
    co_return;
  }
  setSending(false);
  showSnackBar(this, errorMessage(failure));
}

// Completes when the dialog closes, whether the mail was sent or cancelled; the close code is
// dropped, so callers cannot tell which.
Future<void> showSendInvoiceDialog(QWidget* context, ProviderContainer& container, const Company& company,
                                   const Invoice& invoice, const std::optional<Partner>& partner,
                                   std::optional<SheetCoupon> coupon) {
  auto* dialog = new SendInvoiceDialog(container, company, invoice, partner, context, std::move(coupon));
  Future<int> closed = showModal<int>(dialog, [](QDialog&, int code) { return code; });
  co_await closed;
}

}  // namespace vt
