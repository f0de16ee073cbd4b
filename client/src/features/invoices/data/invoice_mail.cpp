/*
 * Sends an invoice's PDF through the hosted "send-invoice" function, or does nothing on the local
 * backend; invoiceMailProvider names both implementations. The request is built in body() alone,
 * so the size bodyBytes reports is that of the request send makes.
 */
#include "features/invoices/data/invoice_mail.h"

#include "platform/data/backend_repository_provider.h"

namespace vt {

Future<void> LocalInvoiceMail::send(QString, QString, QString, QByteArray, QString, QString) { co_return; }

Json SupabaseInvoiceMail::body(const QString& fileName, const QString& invoiceId, const QString& message,
                               const QByteArray& pdf, const QString& subject, const QString& to) {
  Json body = Json::object();
  body["invoice_id"] = invoiceId.toStdString();
  body["to"] = to.toStdString();
  body["subject"] = subject.toStdString();
  body["message"] = message.toStdString();
  body["pdf_base64"] = pdf.toBase64().toStdString();
  body["file_name"] = fileName.toStdString();
  return body;
}

// Serialises the whole body, so JSON escapes and base64 growth are counted. Base64 turns 3 bytes
// into 4 characters: a PDF of 3,000,000 bytes takes 4,000,000 before the other members.
qsizetype SupabaseInvoiceMail::bodyBytes(const QString& fileName, const QString& invoiceId, const QString& message,
                                         const QByteArray& pdf, const QString& subject, const QString& to) {
  return static_cast<qsizetype>(body(fileName, invoiceId, message, pdf, subject, to).dump().size());
}

Future<void> SupabaseInvoiceMail::send(QString fileName, QString invoiceId, QString message, QByteArray pdf,
                                       QString subject, QString to) {
  // The client turns an error answer into a failure with the server's text.
  Future<Json> calling =
      client_->invokeFunction(QStringLiteral("send-invoice"), body(fileName, invoiceId, message, pdf, subject, to));
  // The answer's content is dropped; awaiting it is what carries a failure to the caller of send.
  co_await calling;
}

const Provider<std::shared_ptr<InvoiceMail>> invoiceMailProvider =
    backendRepositoryProvider<InvoiceMail, LocalInvoiceMail, SupabaseInvoiceMail>("invoiceMailProvider");

}  // namespace vt
