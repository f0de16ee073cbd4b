#include "features/partners/domain/partner_import.h"

#include <QSet>
#include <QUuid>

namespace vt {
namespace {

const QStringList kName{"emri", "name", "partneri", "naziv"};

QString cell(const QStringList& row, std::optional<int> column) {
  if (!column || *column >= row.size()) return {};
  return row.at(*column).trimmed();
}

PartnerKind kindOf(const QString& text) {
  const QString t = text.toLower();
  for (const char* start : {"bler", "customer", "kup"})
    if (t.startsWith(QString::fromUtf8(start))) return PartnerKind::customer;
  for (const char* start : {"furn", "supp", "dob"})
    if (t.startsWith(QString::fromUtf8(start))) return PartnerKind::supplier;
  return PartnerKind::both;
}

int nameColumn(const ImportedTable& table) { return table.column(kName).value_or(0); }

QString identityKey(const Partner& partner) {
  const QString nui = partner.nui.trimmed();
  if (!nui.isEmpty()) return QStringLiteral("nui:") + nui;
  return QStringLiteral("name:") + ImportedTable::fold(partner.name);
}

}  // namespace

bool PartnerImport::looksLike(const ImportedTable& table) {
  const QStringList names{"emri", "name", "partneri", "blerësi", "furnitori", "naziv"};
  const QStringList identity{"nui", "numri unik", "nr. fiskal", "numri fiskal", "tvsh", "telefoni", "email"};
  return table.column(names).has_value() && table.column(identity).has_value();
}

ImportedRows<Partner> PartnerImport::parse(const ImportedTable& table, const QString& companyId) {
  const std::optional<int> name = nameColumn(table);
  const std::optional<int> nui = table.column({"nui", "numri unik", "unik"});
  const std::optional<int> fiscal = table.column({"nr. fiskal", "numri fiskal", "fiskal"});
  const std::optional<int> vat = table.column({"nr. tvsh", "numri i tvsh", "tvsh", "pdv"});
  const std::optional<int> address = table.column({"adresa", "address"});
  const std::optional<int> city = table.column({"qyteti", "city", "grad"});
  const std::optional<int> email = table.column({"email", "e-mail"});
  const std::optional<int> phone = table.column({"telefoni", "telefon", "phone", "tel"});
  const std::optional<int> kind = table.column({"lloji", "kind", "tipi", "vrsta"});

  ImportedRows<Partner> read;
  auto& [partners, leftOut] = read;
  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& row = table.rows.at(i);
    Partner partner;
    partner.name = cell(row, name);
    if (partner.name.isEmpty()) {
      leftOut.append(
          {.row = table.lineOf(i), .reason = LeftOutRow::Reason::missing, .header = table.headers.value(*name)});
      continue;
    }
    partner.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    partner.companyId = companyId;
    partner.nui = cell(row, nui);
    partner.fiscalNumber = cell(row, fiscal);
    partner.vatNumber = cell(row, vat);
    partner.address = cell(row, address);
    partner.city = cell(row, city);
    partner.email = cell(row, email);
    partner.phone = cell(row, phone);
    partner.kind = kindOf(cell(row, kind));
    partner.isIndividual = partner.nui.isEmpty() && partner.vatNumber.isEmpty();
    partners.append(partner);
  }
  return read;
}

QList<Partner> PartnerImport::newOnly(const QList<Partner>& parsed, const QList<Partner>& existing) {
  QSet<QString> known;
  for (const Partner& partner : existing) {
    known.insert(identityKey(partner));
    known.insert(QStringLiteral("name:") + ImportedTable::fold(partner.name));
  }
  QList<Partner> fresh;
  for (const Partner& partner : parsed) {
    const QString key = identityKey(partner);
    // A row without NUI is the partner of the same name; one with a NUI is
    // new only when that NUI is.
    if (known.contains(key)) continue;
    known.insert(key);
    known.insert(QStringLiteral("name:") + ImportedTable::fold(partner.name));
    fresh.append(partner);
  }
  return fresh;
}

}  // namespace vt
