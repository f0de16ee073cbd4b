#include "features/pos/data/pos_pin_check.h"

#include "platform/data/backend_repository_provider.h"

namespace vt {

Future<bool> LocalPosPinCheck::check(PosCashier cashier, QString pin) {
  return Future<bool>::value(!cashier.pinHash.isEmpty() && PosCashier::hashPin(cashier.id, pin) == cashier.pinHash);
}

Future<bool> SupabasePosPinCheck::check(PosCashier cashier, QString pin) {
  Future<Json> calling = client_->rpc(QStringLiteral("pos_cashier_pin_check"),
                                      Json{{"p_cashier", cashier.id.toStdString()}, {"p_pin", pin.toStdString()}});
  const Json answer = co_await calling;
  co_return answer.is_boolean() && answer.get<bool>();
}

const Provider<std::shared_ptr<PosPinCheck>> posPinCheckProvider =
    backendRepositoryProvider<PosPinCheck, LocalPosPinCheck, SupabasePosPinCheck>("posPinCheckProvider");

}  // namespace vt
