/*
 * Keeps the bank lists in memory by firm and puts in the defaults on reading, so saving an empty
 * list brings them back.
 */
#include "features/settings/data/local_banks_repository.h"

namespace vt {

Stream<QStringList> LocalBanksRepository::watch(const QString& firmId) {
  return banks_.watch(firmId, [](const std::optional<QStringList>& banks) {
    return banks && !banks->isEmpty() ? *banks : defaultBanks();
  });
}

Future<void> LocalBanksRepository::save(const QString& firmId, const QStringList& banks) {
  banks_.set(firmId, banks);
  return Future<void>::value();
}

}  // namespace vt
