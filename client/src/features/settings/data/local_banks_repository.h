#pragma once

#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_values.h"

namespace vt {

// The bank lists of the local backend, in memory.
class LocalBanksRepository : public BanksRepository {
 public:
  Stream<QStringList> watch(const QString& firmId) override;
  Future<void> save(const QString& firmId, const QStringList& banks) override;

 private:
  FirmValues<QStringList> banks_;
};

}  // namespace vt
