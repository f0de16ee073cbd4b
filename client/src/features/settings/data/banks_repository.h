#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The eleven banks a firm picks from until it saves a list of its own.
const QStringList& defaultBanks();

class FirmRow;

// A firm's list of bank names, the "banks" list of its row, in the order
// saved; a firm without a list, or with an empty one, has the default list.
// The texts of a stored list count; anything else in it, or in place of it,
// is left out.
class BanksRepository {
 public:
  explicit BanksRepository(std::shared_ptr<FirmRow> row);

  Stream<QStringList> watch(const QString& firmId);
  // An empty list brings the default list back.
  Future<void> save(const QString& firmId, const QStringList& banks);

 private:
  std::shared_ptr<FirmRow> row_;
};

extern const Provider<std::shared_ptr<BanksRepository>> banksRepositoryProvider;

// The signed-in user's firm's banks; the default list without a user or a
// firm.
extern const StreamProvider<QStringList> firmBanksProvider;

}  // namespace vt
