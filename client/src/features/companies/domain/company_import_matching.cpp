/*
 * Decides what an imported row does to the stored companies. The index finds the company a row
 * belongs to; for a match completedByImport() fills in what is lacking, and otherwise
 * newImportedCompany() builds a new one. A company created during the import has to be passed to
 * add() before later rows can find it.
 */
#include "features/companies/domain/company_import_matching.h"

#include <QRegularExpression>

namespace vt {

CompanyImportIndex::CompanyImportIndex(const QList<Company>& existing) {
  for (const Company& company : existing) add(company);
}

// Companies without a NUI are left out of byNui_, where they would all share the empty key. On an
// equal key the company added last replaces the earlier one.
void CompanyImportIndex::add(const Company& company) {
  if (!company.nui.isEmpty()) byNui_.insert(company.nui, company);
  byName_.insert(normalisedName(company.name), company);
}

std::optional<Company> CompanyImportIndex::find(const Company& incoming) const {
  // A NUI that is not in the index does not end the search: the row can still match by name, even
  // if the company found has another NUI.
  if (!incoming.nui.isEmpty())
    if (const auto found = byNui_.constFind(incoming.nui); found != byNui_.constEnd()) return *found;
  if (const auto found = byName_.constFind(normalisedName(incoming.name)); found != byName_.constEnd())
    return *found;
  return std::nullopt;
}

QString CompanyImportIndex::normalisedName(const QString& name) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return name.trimmed().toLower().replace(space, QStringLiteral(" "));
}

bool hasFullNumber(const QString& text) {
  int digits = 0;
  for (const QChar c : text)
    if (c >= u'0' && c <= u'9') ++digits;
  return digits > 7;
}

std::optional<Company> completedByImport(const Company& existing, const Company& incoming) {
  Company out = existing;
  // A stored "12345" gives way to "810000001", but a stored number with eight or more digits is
  // never overwritten.
  if (!hasFullNumber(existing.nui) && !incoming.nui.isEmpty()) out.nui = incoming.nui;
  if (!hasFullNumber(existing.fiscalNumber) && !incoming.fiscalNumber.isEmpty())
    out.fiscalNumber = incoming.fiscalNumber;
  // A row without a VAT number says nothing about the company's: what is
  // stored stays, however short.
  if (!hasFullNumber(existing.vatNumber) && !incoming.vatNumber.isEmpty()) {
    // The flag moves together with the number, so the two stay consistent.
    out.vatNumber = incoming.vatNumber;
    out.isVatRegistered = incoming.isVatRegistered;
  }
  if (existing.tradeName.isEmpty()) out.tradeName = incoming.tradeName;
  if (existing.city.isEmpty()) out.city = incoming.city;
  // Must list each field that can be filled in above; a change to a field missing here would be
  // lost when it is the only one.
  if (out.nui == existing.nui && out.fiscalNumber == existing.fiscalNumber && out.vatNumber == existing.vatNumber &&
      out.tradeName == existing.tradeName && out.city == existing.city)
    return std::nullopt;
  return out;
}

Company newImportedCompany(const Company& incoming, const QString& id, const QString& firmId) {
  return Company{.id = id,
                 .firmId = firmId,
                 .name = incoming.name.trimmed(),
                 .nui = incoming.nui,
                 .fiscalNumber = incoming.fiscalNumber,
                 .vatNumber = incoming.vatNumber,
                 .isVatRegistered = incoming.isVatRegistered,
                 .address = incoming.address,
                 .city = incoming.city,
                 .email = incoming.email,
                 .phone = incoming.phone,
                 .bankName = incoming.bankName,
                 .iban = incoming.iban,
                 .legalForm = incoming.legalForm,
                 .sector = incoming.sector,
                 .tradeName = incoming.tradeName,
                 .representative = incoming.representative,
                 .modules = {CompanyModule::accounting}};
}

}  // namespace vt
