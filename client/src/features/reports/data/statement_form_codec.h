#pragma once

#include "features/reports/domain/statement_form.h"
#include "platform/data/entity_codec.h"

namespace vt {

// A form as the hosted table keeps it: under the firm it belongs to.
struct FirmStatementForm {
  QString firmId{};
  StatementForm form{};

  bool operator==(const FirmStatementForm&) const = default;
};

// "statement_forms": id, firm_id, base, name and rows (the form's JSON rows,
// kept as written). A firm's table: no company.
class StatementFormCodec : public EntityCodec<FirmStatementForm> {
 public:
  QString table() const override { return QStringLiteral("statement_forms"); }
  QString id(const FirmStatementForm& stored) const override { return stored.form.id; }
  QString companyId(const FirmStatementForm&) const override { return {}; }
  Json toRow(const FirmStatementForm& stored) const override;
  // Throws StatementFormUnreadable for a row the form's JSON refuses.
  FirmStatementForm fromRow(const Json& row) const override;
};

}  // namespace vt
