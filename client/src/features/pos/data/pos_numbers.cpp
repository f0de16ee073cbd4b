/*
 * Gives the next invoice number of a series in two ways. The local class computes it from the
 * invoices the caller passes and ignores the company; the hosted class ignores the invoices and
 * sends company, prefix and year to the server. Callers reach either one through the shared
 * interface that the provider hands out.
 */
#include "features/pos/data/pos_numbers.h"

#include <stdexcept>

#include "features/pos/domain/pos_checkout.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

Future<QString> LocalPosNumbers::next(QString, QList<Invoice> saleInvoices, QDateTime at, QString prefix) {
  return Future<QString>::value(pos_checkout::nextNumber(saleInvoices, at, prefix));
}

Future<QString> SupabasePosNumbers::next(QString companyId, QList<Invoice>, QDateTime at, QString prefix) {
  Future<Json> calling = client_->rpc(QStringLiteral("pos_number_next"),
                                      Json{{"p_company", companyId.toStdString()},
                                           {"p_prefix", prefix.toStdString()},
                                           {"p_year", at.date().year()}});
  const Json number = co_await calling;
  // A null or numeric answer stops here, before it could become an invoice number.
  if (!number.is_string()) throw std::invalid_argument("pos_number_next answered no number");
  co_return QString::fromStdString(number.get<std::string>());
}

const Provider<std::shared_ptr<PosNumbers>> posNumbersProvider =
    backendRepositoryProvider<PosNumbers, LocalPosNumbers, SupabasePosNumbers>("posNumbersProvider");

}  // namespace vt
