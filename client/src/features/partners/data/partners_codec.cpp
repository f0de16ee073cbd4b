#include "features/partners/data/partners_codec.h"

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

Json PartnerCodec::toRow(const Partner& partner) const {
  return Json{
      {"id", toJson(partner.id)},
      {"company_id", toJson(partner.companyId)},
      {"name", toJson(partner.name)},
      {"kind", toJson(toName(partner.kind))},
      {"nui", toJson(partner.nui)},
      {"fiscal_number", toJson(partner.fiscalNumber)},
      {"vat_number", toJson(partner.vatNumber)},
      {"address", toJson(partner.address)},
      {"city", toJson(partner.city)},
      {"country", toJson(partner.country)},
      {"email", toJson(partner.email)},
      {"phone", toJson(partner.phone)},
      {"payment_term_days", partner.paymentTermDays},
      {"is_individual", partner.isIndividual},
      {"is_archived", partner.isArchived},
      {"id_number", toJson(partner.idNumber)},
      {"license_number", toJson(partner.licenseNumber)},
      {"document_note", toJson(partner.documentNote)},
  };
}

Partner PartnerCodec::fromRow(const Json& row) const {
  const RowReader read(row, "partners");
  PartnerKind kind = PartnerKind::both;
  if (const std::optional<QString> name = read.optionalText("kind")) {
    const std::optional<PartnerKind> named = partnerKindFromName(*name);
    if (!named) read.refuse("kind", "no such kind: " + name->toStdString());
    kind = *named;
  }
  const Partner defaults;
  return Partner{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .name = read.requiredText("name"),
      .kind = kind,
      .nui = read.textOr("nui"),
      .fiscalNumber = read.textOr("fiscal_number"),
      .vatNumber = read.textOr("vat_number"),
      .address = read.textOr("address"),
      .city = read.textOr("city"),
      .country = read.textOr("country", defaults.country),
      .email = read.textOr("email"),
      .phone = read.textOr("phone"),
      .paymentTermDays = read.wholeNumber("payment_term_days", defaults.paymentTermDays),
      .isIndividual = read.flag("is_individual", false),
      .isArchived = read.flag("is_archived", false),
      .idNumber = read.textOr("id_number"),
      .licenseNumber = read.textOr("license_number"),
      .documentNote = read.textOr("document_note"),
  };
}

}  // namespace vt
