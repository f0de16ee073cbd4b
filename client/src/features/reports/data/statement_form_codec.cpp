/*
 * Maps a form and its firm to one table row and back.
 */
#include "features/reports/data/statement_form_codec.h"

namespace vt {

// The form's own JSON supplies every column but the firm, so both directions share one format.
Json StatementFormCodec::toRow(const FirmStatementForm& stored) const {
  const Json form = stored.form.toJson();
  return Json{{"id", form["id"]},
              {"firm_id", stored.firmId.toStdString()},
              {"base", form["base"]},
              {"name", form["name"]},
              {"rows", form["rows"]}};
}

FirmStatementForm StatementFormCodec::fromRow(const Json& row) const {
  if (!row.is_object()) throw StatementFormUnreadable("statement form: the row is not an object");
  const auto firm = row.find("firm_id");
  // A missing or non-text firm_id gives an empty firm instead of failing the row.
  return {.firmId = firm != row.end() && firm->is_string() ? QString::fromStdString(firm->get<std::string>())
                                                           : QString(),
          .form = StatementForm::fromJson(row)};
}

}  // namespace vt
