#pragma once

#include <memory>

#include "features/settings/data/banks_repository.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// The bank lists of the hosted backend: the "banks" list of the firm's
// "firms" row, read live and again after this repository's own saves. The
// texts of the list count; anything else in it, or in place of it, is left
// out.
class SupabaseBanksRepository : public BanksRepository {
 public:
  // `changes`: a broadcast controller that this repository's streams hear.
  explicit SupabaseBanksRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> changes = StreamController<RefreshEvent>({.broadcast = true}));

  Stream<QStringList> watch(const QString& firmId) override;
  Future<void> save(const QString& firmId, const QStringList& banks) override;

 private:
  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> changes_;
};

}  // namespace vt
