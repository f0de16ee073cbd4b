#include "features/pos/data/pos_cashier_codec.h"

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

Json PosCashierCodec::toRow(const PosCashier& cashier) const {
  return Json{{"id", toJson(cashier.id)},
              {"company_id", toJson(cashier.companyId)},
              {"name", toJson(cashier.name)},
              {"pin_hash", toJson(cashier.pinHash)},
              {"is_active", cashier.isActive},
              {"employee_id", textOrNull(cashier.employeeId)}};
}

PosCashier PosCashierCodec::fromRow(const Json& row) const {
  const RowReader read(row, "pos_cashiers");
  return PosCashier{.id = read.requiredText("id"),
                    .companyId = read.requiredText("company_id"),
                    .name = read.textOr("name"),
                    .employeeId = read.optionalText("employee_id"),
                    .pinHash = read.textOr("pin_hash"),
                    .isActive = read.flag("is_active", true)};
}

}  // namespace vt
