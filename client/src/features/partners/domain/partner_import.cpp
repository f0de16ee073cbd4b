#include "features/partners/domain/partner_import.h"

#include <QSet>
#include <QUuid>

#include "platform/tables/table_header.h"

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

ImportedRows<Partner> PartnerImport::parse(const ImportedTable& file, const QString& companyId) {
  static const QList<QStringList> fields{kName,
                                         {"nui", "numri unik", "unik"},
                                         {"nr. fiskal", "numri fiskal", "fiskal"},
                                         {"nr. tvsh", "numri i tvsh", "tvsh", "pdv"},
                                         {"adresa", "address"},
                                         {"qyteti", "city", "grad"},
                                         {"email", "e-mail"},
                                         {"telefoni", "telefon", "phone", "tel"},
                                         {"lloji", "kind", "tipi", "vrsta"}};
  ImportedRows<Partner> read;
  auto& [partners, leftOut] = read;
  const std::optional<ImportedTable> headed = underHeaderNaming(file, fields);
  if (!headed || !headed->column(kName)) {
    leftOut.append(noColumnsIn(QStringLiteral("Emri")));
    return read;
  }
  const ImportedTable& table = *headed;
  const std::optional<int> name = table.column(kName);
  const std::optional<int> nui = table.column(fields[1]);
  const std::optional<int> fiscal = table.column(fields[2]);
  const std::optional<int> vat = table.column(fields[3]);
  const std::optional<int> address = table.column(fields[4]);
  const std::optional<int> city = table.column(fields[5]);
  const std::optional<int> email = table.column(fields[6]);
  const std::optional<int> phone = table.column(fields[7]);
  const std::optional<int> kind = table.column(fields[8]);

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

XlsxSheet PartnerImport::templateSheet() {
  return XlsxSheet{.name = QStringLiteral("Partneret"),
                   .rows = {{QStringLiteral("Emri"), QStringLiteral("NUI"), QStringLiteral("Nr. fiskal"),
                             QStringLiteral("Nr. TVSH"), QStringLiteral("Adresa"), QStringLiteral("Qyteti"),
                             QStringLiteral("Email"), QStringLiteral("Telefoni"), QStringLiteral("Lloji")}},
                   .headerRows = 1};
}

}  // namespace vt
