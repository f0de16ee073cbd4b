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

}  // namespace

Future<void> SupabaseInvoicesRepository::addPayment(const QString& invoiceId, const Payment& payment) {
  return addAndSignal(client_, Json{{"p_invoice", invoiceId.toStdString()}, {"p_payment", paymentRow(payment)}},
                      changes_);
}

}  // namespace vt
