/*
 * Checks and sets cashier PINs, with a pair of classes for each backend. Locally both sides rest
 * on the digest built from the cashier's id and the PIN: setting stores it in the cashier's row,
 * checking compares against it. Hosted, both send the id and the PIN to a remote procedure and
 * compute no digest here.
 */
#include "features/pos/data/pos_pin_check.h"

#include "features/pos/data/pos_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

Future<bool> LocalPosPinCheck::check(PosCashier cashier, QString pin) {
  return Future<bool>::value(PosCashier::pinMatches(cashier.id, pin, cashier.pinHash));
}

Future<bool> SupabasePosPinCheck::check(PosCashier cashier, QString pin) {
  Future<Json> calling = client_->rpc(QStringLiteral("pos_cashier_pin_check"),
                                      Json{{"p_cashier", cashier.id.toStdString()}, {"p_pin", pin.toStdString()}});
  const Json answer = co_await calling;
  // Only a JSON true accepts the PIN; null, a number or text counts as a wrong one.
  co_return answer.is_boolean() && answer.get<bool>();
}

const Provider<std::shared_ptr<PosPinCheck>> posPinCheckProvider =
    backendRepositoryProvider<PosPinCheck, LocalPosPinCheck, SupabasePosPinCheck>("posPinCheckProvider");

Future<void> LocalPosPinStore::setPin(PosCashier cashier, QString pin) {
  // The digest includes the cashier's id, so the id must be final by now. The parameter is a copy,
  // and the caller's own cashier keeps its old pinHash.
  cashier.pinHash = PosCashier::hashPin(cashier.id, pin);
  return cashiers_->upsert(cashier);
}

Future<void> SupabasePosPinStore::setPin(PosCashier cashier, QString pin) {
  Future<Json> calling = client_->rpc(QStringLiteral("pos_cashier_pin_set"),
                                      Json{{"p_cashier", cashier.id.toStdString()}, {"p_pin", pin.toStdString()}});
  co_await calling;
}

const Provider<std::shared_ptr<PosPinStore>> posPinStoreProvider(
    [](Ref& ref) -> std::shared_ptr<PosPinStore> {
      if (ref.watch(backendProvider) == Backend::local)
        return std::make_shared<LocalPosPinStore>(ref.watch(posCashiersRepositoryProvider));
      return std::make_shared<SupabasePosPinStore>(ref.watch(supabaseClientProvider));
    },
    {.name = "posPinStoreProvider", .keepAlive = true});

}  // namespace vt
