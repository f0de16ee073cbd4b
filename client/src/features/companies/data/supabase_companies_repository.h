#pragma once

#include <memory>

#include "features/companies/data/companies_repository.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// The companies of the hosted backend: every "companies" row the server lets
// the user read, from Z to A by name; lists are read again after realtime
// changes and after this repository's own writes. Deleting goes through the
// "delete_company" procedure, which removes the company's records as well.
class SupabaseCompaniesRepository : public CompaniesRepository {
 public:
  // `refresh`: a broadcast controller that this repository's lists hear.
  explicit SupabaseCompaniesRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> refresh = StreamController<RefreshEvent>({.broadcast = true}));

  // The firm is not used: which companies the user sees is the server's
  // concern.
  Stream<QList<Company>> watch(const QString& firmId) override;
  Future<void> upsert(const Company& company) override;
  Future<void> remove(const QString& companyId) override;
  void dispose() override;

 private:
  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> refresh_;
};

}  // namespace vt
