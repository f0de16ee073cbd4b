#pragma once

#include "features/reports/data/statement_forms_repository.h"
#include "platform/async/latest_value.h"

namespace vt {

// The forms of the local backend, in memory, in the order first saved; it
// starts with none.
class LocalStatementFormsRepository : public StatementFormsRepository {
 public:
  LocalStatementFormsRepository();

  Stream<QList<StatementForm>> watch() override;
  Future<void> save(QString firmId, StatementForm form) override;
  Future<void> remove(QString id) override;

 private:
  QList<StatementForm> forms_;
  LatestValue<QList<StatementForm>> lists_;
};

}  // namespace vt
