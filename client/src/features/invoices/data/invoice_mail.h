#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/state/provider.h"

namespace vt {

// Mails an invoice's PDF. Completes when the mail was accepted, fails with
// the reason otherwise.
class InvoiceMail {
 public:
  // The most a mail's body may hold, as the server's "send-invoice" takes it.
  static constexpr qsizetype kMaxBodyBytes = 10'000'000;

  virtual ~InvoiceMail() = default;
  virtual Future<void> send(QString fileName, QString invoiceId, QString message, QByteArray pdf, QString subject,
                            QString to) = 0;
};

// The local backend has no mail: every mail is accepted and dropped.
class LocalInvoiceMail : public InvoiceMail {
 public:
  Future<void> send(QString fileName, QString invoiceId, QString message, QByteArray pdf, QString subject,
                    QString to) override;
};

// The hosted backend's "send-invoice" server function.
class SupabaseInvoiceMail : public InvoiceMail {
 public:
  explicit SupabaseInvoiceMail(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<void> send(QString fileName, QString invoiceId, QString message, QByteArray pdf, QString subject,
                    QString to) override;

  // The function's body: six text members, the PDF in standard base64.
  static Json body(const QString& fileName, const QString& invoiceId, const QString& message, const QByteArray& pdf,
                   const QString& subject, const QString& to);
  // The bytes that body takes on the wire.
  static qsizetype bodyBytes(const QString& fileName, const QString& invoiceId, const QString& message,
                             const QByteArray& pdf, const QString& subject, const QString& to);

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<InvoiceMail>> invoiceMailProvider;

}  // namespace vt
