#pragma once

#include <memory>

#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// The firm settings of the hosted backend, read live from the firm's "firms"
// row. A missing row or value reads as no office company, not an office, and
// an empty name. The office company and flag are read again after this
// repository's own writes; the name follows realtime changes only.
class SupabaseFirmSettingsRepository : public FirmSettingsRepository {
 public:
  // `changes`: a broadcast controller that this repository's streams hear.
  explicit SupabaseFirmSettingsRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> changes = StreamController<RefreshEvent>({.broadcast = true}));

  Stream<std::optional<QString>> watchOfficeCompany(const QString& firmId) override;
  Future<void> setOfficeCompany(const QString& firmId, const QString& companyId) override;
  Stream<bool> watchIsOffice(const QString& firmId) override;
  Future<void> setIsOffice(const QString& firmId, bool value) override;
  Stream<QString> watchName(const QString& firmId) override;

 private:
  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> changes_;
};

}  // namespace vt
