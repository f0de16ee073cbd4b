#pragma once

#include <memory>

#include "features/pos/domain/pos_cashier.h"
#include "platform/async/future.h"
#include "platform/data/entity_repository.h"
#include "platform/data/hosted_data.h"
#include "platform/state/provider.h"

namespace vt {

// Whether a PIN is a cashier's. The hosted backend never sends PIN digests:
// its server checks them (and refuses further checks of a cashier after
// repeated wrong PINs, failing the call); the local backend compares the
// digest it keeps.
class PosPinCheck {
 public:
  virtual ~PosPinCheck() = default;
  virtual Future<bool> check(PosCashier cashier, QString pin) = 0;
};

class LocalPosPinCheck : public PosPinCheck {
 public:
  Future<bool> check(PosCashier cashier, QString pin) override;
};

// The remote procedure "pos_cashier_pin_check".
class SupabasePosPinCheck : public PosPinCheck {
 public:
  explicit SupabasePosPinCheck(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<bool> check(PosCashier cashier, QString pin) override;

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<PosPinCheck>> posPinCheckProvider;

// Gives a cashier a new PIN; the cashier's row is saved first. The hosted
// backend sends the PIN once to its server, which keeps only the digest
// where no client reads it; the local backend keeps the digest in the
// cashier's row in memory.
class PosPinStore {
 public:
  virtual ~PosPinStore() = default;
  virtual Future<void> setPin(PosCashier cashier, QString pin) = 0;
};

class LocalPosPinStore : public PosPinStore {
 public:
  explicit LocalPosPinStore(std::shared_ptr<EntityRepository<PosCashier>> cashiers) : cashiers_(std::move(cashiers)) {}
  Future<void> setPin(PosCashier cashier, QString pin) override;

 private:
  std::shared_ptr<EntityRepository<PosCashier>> cashiers_;
};

// The remote procedure "pos_cashier_pin_set".
class SupabasePosPinStore : public PosPinStore {
 public:
  explicit SupabasePosPinStore(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<void> setPin(PosCashier cashier, QString pin) override;

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<PosPinStore>> posPinStoreProvider;

}  // namespace vt
