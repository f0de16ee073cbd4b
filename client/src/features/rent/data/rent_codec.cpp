#include "features/rent/data/rent_codec.h"

#include <stdexcept>
#include <string>

#include "core/data/column_values.h"

namespace vt {

namespace {

// The column's value; a missing column reads as null.
const Json& column(const Json& row, const char* key) {
  static const Json missing;
  auto it = row.find(key);
  return it == row.end() ? missing : *it;
}

QString requiredText(const Json& row, const char* key) {
  const Json& value = column(row, key);
  if (!value.is_string()) {
    throw std::invalid_argument(std::string("rent_contracts.") + key + ": expected a text, got " + value.dump());
  }
  return QString::fromStdString(value.get<std::string>());
}

QString text(const Json& row, const char* key, const QString& fallback = {}) {
  const Json& value = column(row, key);
  return value.is_null() ? fallback : textOf(value);
}

bool flag(const Json& row, const char* key, bool fallback) {
  const Json& value = column(row, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) {
    throw std::invalid_argument(std::string("rent_contracts.") + key + ": expected a boolean, got " + value.dump());
  }
  return value.get<bool>();
}

Json dayOrNull(const std::optional<QDate>& day) { return day ? isoOf(*day) : Json(nullptr); }

}  // namespace

Json RentContractCodec::toRow(const RentContract& contract) const {
  return Json{
      {"id", toJson(contract.id)},
      {"company_id", toJson(contract.companyId)},
      {"partner_id", toJson(contract.partnerId)},
      {"partner_name", toJson(contract.partnerName)},
      {"description", toJson(contract.description)},
      {"monthly_rent", contract.monthlyRent},
      {"withholds", contract.withholds},
      {"account", toJson(contract.account)},
      {"starts_on", isoOf(contract.startsOn)},
      {"ends_on", dayOrNull(contract.endsOn)},
      {"posted_through", dayOrNull(contract.postedThrough)},
      {"is_active", contract.isActive},
  };
}

RentContract RentContractCodec::fromRow(const Json& row) const {
  if (!row.is_object()) throw std::invalid_argument("rent_contracts: a row must be an object, got " + row.dump());
  return RentContract{
      .id = requiredText(row, "id"),
      .companyId = requiredText(row, "company_id"),
      .partnerId = text(row, "partner_id"),
      .partnerName = text(row, "partner_name"),
      .monthlyRent = numOf(column(row, "monthly_rent")),
      .startsOn = dayOf(column(row, "starts_on")).value_or(QDate::currentDate()),
      .endsOn = dayOf(column(row, "ends_on")),
      .description = text(row, "description"),
      .withholds = flag(row, "withholds", true),
      .account = text(row, "account", QStringLiteral("5300")),
      .postedThrough = dayOf(column(row, "posted_through")),
      .isActive = flag(row, "is_active", true),
  };
}

}  // namespace vt
