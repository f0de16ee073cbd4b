#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "features/invoices/domain/invoice_draft.h"
#include "features/invoices/domain/invoice_kind.h"
#include "platform/async/future.h"
#include "platform/data/hosted_client.h"
#include "platform/state/provider.h"

namespace vt {

// A read the reader refused or could not do. `error` "quota" means the
// month's reads are used up; any other text is shown as it stands.
class InvoiceReadException : public std::runtime_error {
 public:
  InvoiceReadException(const QString& error, std::optional<int> used, std::optional<int> limit)
      : std::runtime_error(error.toStdString()), error_(error), used_(used), limit_(limit) {}
  const QString& error() const { return error_; }
  std::optional<int> used() const { return used_; }
  std::optional<int> limit() const { return limit_; }

 private:
  QString error_;
  std::optional<int> used_;
  std::optional<int> limit_;
};

// Files larger than this are not sent.
inline constexpr qint64 kMaxReadBytes = 4 * 1024 * 1024;
// The media type sent for a file name: by its last extension, PDF for any
// other (or none).
QString mediaTypeOf(const QString& fileName);

// Reads one PDF or photo of an invoice into a draft.
class InvoiceReader {
 public:
  virtual ~InvoiceReader() = default;
  virtual Future<InvoiceDraft> read(QString companyId, QString fileName, InvoiceKind kind, QString mediaType,
                                    QByteArray bytes) = 0;
};

// The answer of the "read-invoice" server function (a success or an error
// body, with its status), as a draft or the failure it reports.
InvoiceDraft draftOfAnswer(int status, const Json& body);

// Asks the server's "read-invoice" function; the body of a refused read
// (4xx) is read too, so its own message and counts reach the caller.
class SupabaseInvoiceReader : public InvoiceReader {
 public:
  explicit SupabaseInvoiceReader(std::shared_ptr<HostedClient> client) : client_(std::move(client)) {}
  Future<InvoiceDraft> read(QString companyId, QString fileName, InvoiceKind kind, QString mediaType,
                            QByteArray bytes) override;

 private:
  std::shared_ptr<HostedClient> client_;
};

// The local backend's reader: whatever the file, a moment later one fixed
// electricity bill of the demonstration energy supplier.
class LocalInvoiceReader : public InvoiceReader {
 public:
  Future<InvoiceDraft> read(QString companyId, QString fileName, InvoiceKind kind, QString mediaType,
                            QByteArray bytes) override;
  static InvoiceDraft sample(const QDate& today);
};

extern const Provider<std::shared_ptr<InvoiceReader>> invoiceReaderProvider;

}  // namespace vt
