/*
 * Converts a fiscal coupon to its stored JSON row and back. Writing builds the three nested arrays
 * first and then the flat row; reading wraps the row in a reader, takes most columns through the
 * lenient fiscal_columns helpers and hands each nested array to one generic list reader. Both
 * directions spell out the column and key names by hand, so a renamed key has to change in both or
 * the stored value silently reads as its default.
 */
#include "features/fiscal/data/fiscal_coupon_codec.h"

#include "features/fiscal/data/fiscal_columns.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

namespace {

using fiscal_columns::integer;
using fiscal_columns::text;

// Each element must be an object; missing or null is an empty list.
template <class T, class ReadOne>
QList<T> listOf(const RowReader& read, const char* key, const char* elementTable, ReadOne readOne) {
  // Every element gets a reader of its own, opened under `elementTable`, so `readOne` can use the
  // same column helpers on a nested object as on a whole row.
  const Json& value = read.column(key);
  QList<T> list;
  if (value.is_null()) return list;
  if (!value.is_array()) read.refuse(key, "expected a list, got " + value.dump());
  for (const Json& element : value) {
    // One bad element refuses the whole list instead of being skipped, so a coupon is never read
    // with some of its lines missing.
    if (!element.is_object()) read.refuse(key, "expected an object, got " + element.dump());
    list.append(readOne(RowReader(element, elementTable)));
  }
  return list;
}

// Kept apart from integer() because a quantity may be fractional: 2.5 has to stay 2.5 where
// integer() would cut it to 2. A missing quantity counts as one unit.
double quantityOf(const RowReader& read) {
  const Json& value = read.column("quantity");
  if (value.is_null()) return 1;
  return read.number("quantity");
}

// A string is taken as it is, because dump() would wrap it in quotes; any other value goes through
// dump(), so the number 101001 reads as the text "101001". Null stays an empty optional, distinct
// from an empty text.
std::optional<QString> transactionOf(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

}  // namespace

// Row columns are in snake case while the keys inside the nested objects are in camel case
// ("total_tax" on the coupon, "totalTax" in a tax group), and fromRow() expects exactly this mix.
// The invoice id and the transaction number are optional and go through textOrNull().
Json FiscalCouponCodec::toRow(const FiscalCoupon& coupon) const {
  Json taxGroups = Json::array();
  for (const FiscalTaxGroup& group : coupon.taxGroups)
    taxGroups.push_back(Json{{"taxRate", toJson(group.taxRate)},
                             {"totalForTax", group.totalForTax},
                             {"totalTax", group.totalTax}});
  Json items = Json::array();
  for (const FiscalItem& item : coupon.items)
    items.push_back(Json{{"name", toJson(item.name)},
                         {"price", item.price},
                         {"unit", toJson(item.unit)},
                         {"quantity", item.quantity},
                         {"total", item.total},
                         {"taxRate", toJson(item.taxRate)},
                         {"type", toJson(item.type)}});
  Json payments = Json::array();
  for (const FiscalPayment& payment : coupon.payments)
    payments.push_back(Json{{"type", payment.type}, {"amount", payment.amount}});
  // The arrays are always written, so a coupon without items stores an empty list and not null;
  // listOf() reads either one as empty.
  return Json{
      {"id", toJson(coupon.id)},
      {"company_id", toJson(coupon.companyId)},
      {"device_id", toJson(coupon.deviceId)},
      {"invoice_id", textOrNull(coupon.invoiceId)},
      {"coupon_id", coupon.couponId},
      {"daily_no", coupon.dailyNo},
      {"type", toJson(coupon.type)},
      {"reference_no", coupon.referenceNo},
      {"verification_no", toJson(coupon.verificationNo)},
      {"issued_at", isoOf(coupon.issuedAt)},
      {"total", coupon.total},
      {"total_tax", coupon.totalTax},
      {"total_no_tax", coupon.totalNoTax},
      {"total_discount", coupon.totalDiscount},
      {"tax_groups", taxGroups},
      {"items", items},
      {"payments", payments},
      {"qr_code", toJson(coupon.qrCode)},
      {"transaction_no", textOrNull(coupon.transactionNo)},
      {"status", toJson(coupon.status)},
      {"error", toJson(coupon.error)},
      {"reason", toJson(coupon.reason)},
  };
}

FiscalCoupon FiscalCouponCodec::fromRow(const Json& row) const {
  const RowReader read(row, "fiscal_coupons");
  // Parsed ahead of the aggregate below because the parse needs a try block, which cannot stand
  // inside an initializer.
  std::optional<QDateTime> issuedAt;
  try {
    issuedAt = dateOf(read.column("issued_at"));
  } catch (const std::invalid_argument& error) {
    // Turns the parser's plain exception into a refusal that names the column, like the failures
    // of the other columns.
    read.refuse("issued_at", error.what());
  }
  // Just the three ids at the top are required; other columns fall back when null or missing. A
  // row holding nothing else reads as an "offline" sale with daily number 1, zero amounts and
  // empty lists.
  return FiscalCoupon{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .deviceId = read.requiredText("device_id"),
      .invoiceId = read.optionalText("invoice_id"),
      .couponId = integer(read, "coupon_id", 0),
      .dailyNo = integer(read, "daily_no", 1),
      .type = text(read, "type", QStringLiteral("sale")),
      .referenceNo = integer(read, "reference_no", 0),
      .verificationNo = text(read, "verification_no"),
      .issuedAt = issuedAt.value_or(QDateTime::currentDateTime()),
      .total = integer(read, "total", 0),
      .totalTax = integer(read, "total_tax", 0),
      .totalNoTax = integer(read, "total_no_tax", 0),
      .totalDiscount = integer(read, "total_discount", 0),
      .taxGroups = listOf<FiscalTaxGroup>(read, "tax_groups", "fiscal_coupons.tax_groups",
                                          [](const RowReader& group) {
                                            return FiscalTaxGroup{
                                                .taxRate = text(group, "taxRate", QStringLiteral("A")),
                                                .totalForTax = integer(group, "totalForTax", 0),
                                                .totalTax = integer(group, "totalTax", 0)};
                                          }),
      .items = listOf<FiscalItem>(read, "items", "fiscal_coupons.items",
                                  [](const RowReader& item) {
                                    // A bare object still gives a usable item: quantity 1, rate
                                    // "A", type "TT" and zero amounts.
                                    return FiscalItem{.name = text(item, "name"),
                                                      .price = integer(item, "price", 0),
                                                      .unit = text(item, "unit"),
                                                      .quantity = quantityOf(item),
                                                      .total = integer(item, "total", 0),
                                                      .taxRate = text(item, "taxRate", QStringLiteral("A")),
                                                      .type = text(item, "type", QStringLiteral("TT"))};
                                  }),
      .payments = listOf<FiscalPayment>(read, "payments", "fiscal_coupons.payments",
                                        [](const RowReader& payment) {
                                          return FiscalPayment{
                                              .type = static_cast<int>(integer(payment, "type", 1)),
                                              .amount = integer(payment, "amount", 0)};
                                        }),
      .qrCode = text(read, "qr_code"),
      .transactionNo = transactionOf(read.column("transaction_no")),
      .status = text(read, "status", QStringLiteral("offline")),
      .error = text(read, "error"),
      .reason = text(read, "reason"),
  };
}

}  // namespace vt
