/*
 * Compares calendar days; the validity checks keep two null dates from matching.
 */
#include "features/fiscal/domain/fiscal_rules.h"

namespace vt::FiscalRules {

bool canCancelOn(const Invoice& invoice, const QDateTime& moment) {
  return invoice.date.isValid() && moment.isValid() && invoice.date == moment.date();
}

}  // namespace vt::FiscalRules
