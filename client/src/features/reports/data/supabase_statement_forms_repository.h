#pragma once

#include <memory>

#include "features/reports/data/statement_forms_repository.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// The forms of the hosted backend in "statement_forms", whose row rules
// give the caller his firm's forms alone. The list is read again on every
// change the feed brings and after this repository's own writes.
class SupabaseStatementFormsRepository : public StatementFormsRepository {
 public:
  explicit SupabaseStatementFormsRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> changes = StreamController<RefreshEvent>({.broadcast = true}));

  Stream<QList<StatementForm>> watch() override;
  Future<void> save(QString firmId, StatementForm form) override;
  Future<void> remove(QString id) override;

 private:
  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> changes_;
};

}  // namespace vt
