/*
 * Turns a lease into a JSON row and back. Writing names every column, with null for an absent end
 * or posted month, while reading puts defaults in place of absent optional columns. The two
 * directions must agree on the column names, or a value written under one name would not be found
 * under the other.
 */
#include "features/rent/data/rent_codec.h"

#include <stdexcept>
#include <string>

#include "features/ledger/domain/account_codes.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

// Gives an explicit null, so a lease whose end was cleared still sends the column and does not
// leave the key out.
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
  const RowReader read(row, "rent_contracts");
  // Designated initializers must follow the order in which RentContract declares its fields, so a
  // new field goes in at its declared place. The fallbacks for withholds, account and is_active
  // repeat the struct's own defaults; change them together.
  return RentContract{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .partnerId = read.textOr("partner_id"),
      .partnerName = read.textOr("partner_name"),
      .monthlyRent = read.number("monthly_rent"),
      .startsOn = storedDay(read, "starts_on").value_or(QDate::currentDate()),
      .endsOn = storedDay(read, "ends_on"),
      .description = read.textOr("description"),
      .withholds = read.flag("withholds", true),
      .account = read.textOr("account", accounts::kRent),
      .postedThrough = storedDay(read, "posted_through"),
      .isActive = read.flag("is_active", true),
  };
}

}  // namespace vt
