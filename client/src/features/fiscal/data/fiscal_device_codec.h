#pragma once

#include "features/fiscal/domain/fiscal_device.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "fiscal_devices": the thirteen columns in the table's order, a missing
// certificate as null. Numbers are truncated toward zero; a text column
// holding anything but text, or a number column holding anything but a
// number, fails the read.
class FiscalDeviceCodec : public EntityCodec<FiscalDevice> {
 public:
  QString table() const override { return QStringLiteral("fiscal_devices"); }
  QString id(const FiscalDevice& device) const override { return device.id; }
  QString companyId(const FiscalDevice& device) const override { return device.companyId; }
  Json toRow(const FiscalDevice& device) const override;
  FiscalDevice fromRow(const Json& row) const override;
};

}  // namespace vt
