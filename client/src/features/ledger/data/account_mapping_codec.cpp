#include "features/ledger/data/account_mapping_codec.h"

#include <QDateTime>
#include <stdexcept>
#include <string>

#include "platform/data/column_values.h"

namespace vt {

QString AccountMappingCodec::table() const { return QStringLiteral("account_mappings"); }

QString AccountMappingCodec::id(const CompanyAccountMapping& mapping) const { return mapping.companyId; }

QString AccountMappingCodec::companyId(const CompanyAccountMapping& mapping) const { return mapping.companyId; }

Json AccountMappingCodec::toRow(const CompanyAccountMapping& mapping) const {
  return Json{
      {"id", toJson(mapping.companyId)},
      {"company_id", toJson(mapping.companyId)},
      {"mapping", mapping.mapping.toJson()},
      {"updated_at", isoOf(QDateTime::currentDateTimeUtc())},
  };
}

CompanyAccountMapping AccountMappingCodec::fromRow(const Json& row) const {
  const auto fail = [&](const std::string& what) {
    const auto id = row.is_object() ? row.find("id") : row.end();
    const std::string name =
        id != row.end() && id->is_string() ? "row \"" + id->get<std::string>() + "\"" : "a row without an id";
    throw std::invalid_argument("account_mappings " + name + ": " + what);
  };
  if (!row.is_object()) fail("not an object");
  const auto companyId = row.find("company_id");
  if (companyId == row.end() || !companyId->is_string()) fail("\"company_id\" is not a text");
  const auto mapping = row.find("mapping");
  const bool hasMapping = mapping != row.end() && !mapping->is_null();
  if (hasMapping && !mapping->is_object()) fail("\"mapping\" is not an object: " + mapping->dump());
  return CompanyAccountMapping{
      .companyId = QString::fromStdString(companyId->get<std::string>()),
      .mapping = hasMapping ? AccountMapping::fromJson(*mapping) : AccountMapping(),
  };
}

}  // namespace vt
