/*
 * Converts a fiscal device to its stored JSON row and back. The two methods mirror each other
 * column by column, and a field added to one has to be added to the other, otherwise it is lost on
 * the way through storage.
 */
#include "features/fiscal/data/fiscal_device_codec.h"

#include "features/fiscal/data/fiscal_columns.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

Json FiscalDeviceCodec::toRow(const FiscalDevice& device) const {
  // The certificate is the one optional field, hence textOrNull(); an empty operator or location
  // is still passed on as a text.
  return Json{
      {"id", toJson(device.id)},
      {"company_id", toJson(device.companyId)},
      {"environment", toJson(device.environment)},
      {"business_id", device.businessId},
      {"branch_id", device.branchId},
      {"pos_id", device.posId},
      {"application_id", device.applicationId},
      {"operator_id", toJson(device.operatorId)},
      {"location", toJson(device.location)},
      {"fiscalization_no", toJson(device.fiscalizationNo)},
      {"certificate_pem", textOrNull(device.certificatePem)},
      {"status", toJson(device.status)},
      {"last_coupon_id", device.lastCouponId},
  };
}

FiscalDevice FiscalDeviceCodec::fromRow(const Json& row) const {
  using namespace fiscal_columns;
  const RowReader read(row, "fiscal_devices");
  // Both ids must be present. Other gaps are filled in: a row with ids alone reads as a "pending"
  // device in the "test" environment, with branch 1, point of sale 1 and no certificate.
  return FiscalDevice{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .environment = text(read, "environment", QStringLiteral("test")),
      .businessId = integer(read, "business_id", 0),
      .branchId = static_cast<int>(integer(read, "branch_id", 1)),
      .posId = static_cast<int>(integer(read, "pos_id", 1)),
      .applicationId = integer(read, "application_id", 0),
      .operatorId = text(read, "operator_id"),
      .location = text(read, "location"),
      .fiscalizationNo = text(read, "fiscalization_no"),
      .certificatePem = read.optionalText("certificate_pem"),
      .status = text(read, "status", QStringLiteral("pending")),
      .lastCouponId = integer(read, "last_coupon_id", 0),
  };
}

}  // namespace vt
