/*
 * Reads a stored invoice and takes a payment off it, by two routes chosen in the provider at the
 * end. The local route takes the first list from the invoices repository's watch, edits a copy of
 * the invoice and upserts it. The hosted route selects the invoice by id and leaves the removal to
 * a server function. The work sits in free coroutines that take shared pointers and strings by
 * value, so a call in progress keeps what it needs even if the object that started it is gone.
 */
#include "features/bank/data/matched_payments.h"

#include <stdexcept>

#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

namespace {

// Turns a stream into a future of its first event. The value, error and end handlers share one
// Completer, so a stream that ends without a list gives an error instead of leaving the caller
// waiting for ever. The subscription stays in the coroutine's frame until the result is in.
Future<QList<Invoice>> firstList(Stream<QList<Invoice>> stream) {
  Completer<QList<Invoice>> first;
  Subscription listening = stream.listen(
      [first](const QList<Invoice>& value) { first.complete(value); },
      [first](std::exception_ptr failure) { first.completeError(std::move(failure)); },
      [first] { first.completeError(std::make_exception_ptr(std::runtime_error("no invoices were read"))); });
  Future<QList<Invoice>> value = first.future();
  QList<Invoice> result = co_await value;
  co_return result;
}

// An id that isn't in the company's list gives nullopt; only a failed read is an error.
Future<std::optional<Invoice>> findStored(std::shared_ptr<InvoicesRepository> invoices, QString companyId,
                                         QString invoiceId) {
  Future<QList<Invoice>> read = firstList(invoices->watch(companyId));
  const QList<Invoice> stored = co_await read;
  for (const Invoice& invoice : stored)
    if (invoice.id == invoiceId) co_return invoice;
  co_return std::nullopt;
}

// Completes without writing when the company has no such invoice.
Future<void> removeStored(std::shared_ptr<InvoicesRepository> invoices, QString companyId, QString invoiceId,
                          QString paymentId) {
  Future<QList<Invoice>> read = firstList(invoices->watch(companyId));
  const QList<Invoice> stored = co_await read;
  for (const Invoice& invoice : stored) {
    if (invoice.id != invoiceId) continue;
    Invoice kept = invoice;
    const auto before = kept.payments.size();
    std::erase_if(kept.payments, [&](const Payment& payment) { return payment.id == paymentId; });
    // An unchanged size means the payment was already gone. Returning here makes a repeated
    // removal succeed without writing the invoice again.
    if (kept.payments.size() == before) co_return;
    // The status has to be derived after the payment is erased and before the upsert; otherwise
    // the invoice would be stored with the status it had while the payment counted.
    kept.status = kept.derivedStatus();
    Future<void> written = invoices->upsert(kept);
    co_await written;
  }
}

class LocalMatchedPayments : public MatchedPayments {
 public:
  explicit LocalMatchedPayments(std::shared_ptr<InvoicesRepository> invoices) : invoices_(std::move(invoices)) {}
  // The in-memory table's first snapshot is its current one.
  Future<std::optional<Invoice>> stored(const QString& companyId, const QString& invoiceId) override {
    return findStored(invoices_, companyId, invoiceId);
  }
  Future<void> remove(const QString& companyId, const QString& invoiceId, const QString& paymentId) override {
    return removeStored(invoices_, companyId, invoiceId, paymentId);
  }

 private:
  std::shared_ptr<InvoicesRepository> invoices_;
};

// Filters by id alone, so at most one row is expected and the first is taken. What comes back is
// decoded with the same codec the invoices use.
Future<std::optional<Invoice>> selectInvoice(std::shared_ptr<HostedData> client, QString invoiceId) {
  const InvoiceCodec codec;
  RestQuery query(codec.table());
  query.eq(QStringLiteral("id"), invoiceId);
  Future<JsonText> read = client->select(query);
  const JsonText rows = co_await read;
  const QList<Invoice> found = entitiesOf(codec, rows, codec.table());
  if (found.isEmpty()) co_return std::nullopt;
  co_return found.first();
}

// The call outlives the repository that started it.
Future<void> removeHosted(std::shared_ptr<HostedData> client, Json args) {
  Future<Json> removed = client->rpc(QStringLiteral("invoice_remove_payment"), args);
  co_await removed;
}

// Leaves both company id parameters unnamed, because the invoice id alone picks the row here; the
// local class needs the company to choose which list to read.
class HostedMatchedPayments : public MatchedPayments {
 public:
  explicit HostedMatchedPayments(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<std::optional<Invoice>> stored(const QString&, const QString& invoiceId) override {
    return selectInvoice(client_, invoiceId);
  }
  Future<void> remove(const QString&, const QString& invoiceId, const QString& paymentId) override {
    return removeHosted(client_, Json{{"p_invoice", invoiceId.toStdString()}, {"p_payment", paymentId.toStdString()}});
  }

 private:
  std::shared_ptr<HostedData> client_;
};

}  // namespace

const Provider<std::shared_ptr<MatchedPayments>> matchedPaymentsProvider(
    [](Ref& ref) -> std::shared_ptr<MatchedPayments> {
      // Only the dependency of the chosen backend is watched, so the local route never asks for
      // the hosted client and the hosted one never asks for the invoices repository.
      if (ref.watch(backendProvider) == Backend::local)
        return std::make_shared<LocalMatchedPayments>(ref.watch(invoicesRepositoryProvider));
      return std::make_shared<HostedMatchedPayments>(ref.watch(supabaseClientProvider));
    },
    {.name = "matchedPaymentsProvider", .keepAlive = true});

}  // namespace vt
