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

// A firm's list of bank names, in the order saved; a firm without a list, or
// with an empty one, has the default list.
class BanksRepository {
 public:
  virtual ~BanksRepository() = default;
  virtual Stream<QStringList> watch(const QString& firmId) = 0;
  // An empty list brings the default list back.
  virtual Future<void> save(const QString& firmId, const QStringList& banks) = 0;
};

extern const Provider<std::shared_ptr<BanksRepository>> banksRepositoryProvider;

// The signed-in user's firm's banks; the default list without a user or a
// firm.
extern const StreamProvider<QStringList> firmBanksProvider;

}  // namespace vt
