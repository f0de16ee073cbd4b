#pragma once

#include <QString>
#include <optional>

#include "features/invoices/domain/invoice.h"

namespace vt {

// What a checkout or a return wrote: the invoice as saved, the fiscal
// coupon's identifier (none without an active till or when fiscalisation
// failed) and why fiscalisation failed.
struct PosSale {
  Invoice invoice{};
  std::optional<QString> couponId{};
  std::optional<QString> fiscalError{};

  bool operator==(const PosSale&) const = default;
};

}  // namespace vt
