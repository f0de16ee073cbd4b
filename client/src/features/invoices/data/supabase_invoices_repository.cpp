/*
 * Sends payments and saves to server functions and announces a change once the call has returned.
 * The public methods only build the arguments; the coroutines take the client, codec and change
 * stream by value, so they need nothing from the repository.
 */
#include "features/invoices/data/supabase_invoices_repository.h"

#include "features/invoices/data/invoice_codec.h"

namespace vt {

namespace {

// The call and its change event outlive the repository that started them.
Future<void> addAndSignal(std::shared_ptr<HostedData> client, Json args, StreamController<RefreshEvent> changes) {
  Future<Json> added = client->rpc(QStringLiteral("invoice_add_payment"), args);
  co_await added;
  if (!changes.isClosed()) changes.add({});
}

Future<Invoice> saveAndSignal(std::shared_ptr<HostedData> client, std::shared_ptr<const EntityCodec<Invoice>> codec,
                              Json row, StreamController<RefreshEvent> changes) {
  Future<Json> saved = client->rpc(QStringLiteral("invoice_save"), Json{{"p_row", std::move(row)}});
  const Json stored = co_await saved;
  // Signalled before decoding: the server has stored the invoice even if fromRow then fails.
  if (!changes.isClosed()) changes.add({});
  co_return codec->fromRow(stored);
}

}  // namespace

Future<void> SupabaseInvoicesRepository::addPayment(const QString& invoiceId, const Payment& payment) {
  return addAndSignal(client_, Json{{"p_invoice", invoiceId.toStdString()}, {"p_payment", paymentRow(payment)}},
                      changes_);
}

Future<Invoice> SupabaseInvoicesRepository::save(const Invoice& invoice) {
  Json row;
  // An invoice that cannot be encoded gives a failed future, not an exception at the call.
  try {
    row = codec_->toRow(invoice);
  } catch (...) {
    return Future<Invoice>::error(std::current_exception());
  }
  return saveAndSignal(client_, codec_, std::move(row), changes_);
}

}  // namespace vt
