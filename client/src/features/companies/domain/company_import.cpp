/*
 * Turns a spreadsheet table into companies. parse() picks the header row by scoring the top rows
 * against the known column names, maps fields to column indexes, and reads each row that has a
 * name into a company; a row without one goes to the left-out list. When the sheet holds two
 * blocks with rows, the second only fills gaps in the companies of the first, paired by name or
 * else by position. Headers are compared in folded form, legal forms and lines of business by
 * fragments of lower-cased text. Nothing is kept between calls but constant lists and patterns.
 */
#include "features/companies/domain/company_import.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "platform/tables/table_header.h"

namespace vt {
namespace {

QStringList texts(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* each : list) out << QString::fromUtf8(each);
  return out;
}

QStringList folded(const QStringList& aliases) {
  QStringList out;
  for (const QString& alias : aliases) out << ImportedTable::fold(alias);
  return out;
}

// The first header that equals or contains any alias.
std::optional<int> containing(const ImportedTable& table, const QStringList& aliases) {
  // The leftmost matching header wins, whatever the order of the aliases. An alias that folds to
  // nothing is skipped below, because every header contains the empty text.
  const QStringList wanted = folded(aliases);
  for (int i = 0; i < table.headers.size(); ++i) {
    const QString header = ImportedTable::fold(table.headers[i]);
    if (header.isEmpty()) continue;
    for (const QString& alias : wanted)
      if (!alias.isEmpty() && header.contains(alias)) return i;
  }
  return std::nullopt;
}

std::optional<int> nuiColumn(const ImportedTable& table) {
  // These are compared with folded headers without being folded themselves, so a new entry must be
  // written the way ImportedTable::fold() leaves it. Only the start of the header has to match, so
  // words after the name do no harm.
  static const QStringList prefixes =
      texts({"nui", "numriunik", "nrunik", "numriiregjistrimit", "nriregjistrimit", "nrregjistrimit", "nribiznesit",
             "registrationnumber", "businessnumber", "jedinstvenibroj", "registarskibroj"});
  for (int i = 0; i < table.headers.size(); ++i) {
    const QString header = ImportedTable::fold(table.headers[i]);
    if (header.isEmpty()) continue;
    for (const QString& prefix : prefixes)
      if (header.startsWith(prefix)) return i;
  }
  return std::nullopt;
}

QString digitsOnly(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c >= u'0' && c <= u'9') out += c;
  return out;
}

// An identity number: its digits, or "" when fewer than eight.
QString identityNumber(const QString& text) {
  // Separators vanish before counting: "810 000-001" gives "810000001", while "12345" has only
  // five digits and gives "". Callers can therefore take a non-empty result as at least eight
  // plain digits.
  const QString digits = digitsOnly(text);
  return digits.size() < 8 ? QString() : digits;
}

// Dots, digits and letters outside a to z are dropped after lower-casing, so "SH.P.K." becomes
// "shpk". With keepSpaces the plain spaces stay, and the result can still be split into words.
QString lettersOnly(const QString& text, bool keepSpaces) {
  QString out;
  for (const QChar c : text.toLower())
    if ((c >= u'a' && c <= u'z') || (keepSpaces && c == u' ')) out += c;
  return out;
}

// Expects the output of lettersOnly(): lower case, no dots. The tests run in order and the first
// hit decides.
std::optional<QString> recognisedForm(const QString& s) {
  if (s.contains(u"shpk") || s.contains(u"llc") || s.contains(u"doo")) return QStringLiteral("SH.P.K.");
  // The second test keeps words such as "shaqi" from being taken for a joint-stock form.
  if (s.contains(u"sha") && !s.contains(u"shaq")) return QStringLiteral("SH.A.");
  if (s.contains(u"ojq") || s.contains(u"ngo")) return QStringLiteral("OJQ");
  // The length limit lets "op" through but not a longer word that merely contains it, such as
  // "shop".
  if (s.contains(u"op") && s.size() <= 3) return QStringLiteral("O.P.");
  if (s.contains(u"ortakeri")) return QStringLiteral("O.P.");
  // "bi" has to be the whole text, since those two letters turn up inside many ordinary words.
  if (s == u"bi" || s.contains(u"biznesindividual") || s.contains(u"individual")) return QStringLiteral("B.I.");
  return std::nullopt;
}

// The starting point of both readBlock() and merged(), so a row read once and a row merged from
// two blocks begin with the same settings.
Company newCompanyDefaults() {
  return Company{.isVatRegistered = false, .modules = {CompanyModule::accounting}};
}

const QStringList& nameAliases() {
  static const QStringList aliases =
      texts({"emri i biznesit", "emri biznesit", "emri i kompanisë", "emri i firmës", "emërtimi", "biznesi", "kompania",
             "subjekti", "name", "company", "business", "naziv firme", "naziv preduzeća", "naziv", "firma",
             "preduzeće"});
  return aliases;
}

// Names of a client column that are no other column's, for when no column
// is named as a business.
const QStringList& otherNameAliases() {
  static const QStringList aliases = texts({"emri tregtar", "emri", "klienti", "klient", "client", "klijent"});
  return aliases;
}

const QStringList& legalAliases() {
  static const QStringList aliases = texts({"forma ligjore", "forma", "legal", "statusi", "pravna forma"});
  return aliases;
}

const QStringList& sectorAliases() {
  static const QStringList aliases = texts({"lloji i biznesit", "sektori", "veprimtaria", "sector", "delatnost"});
  return aliases;
}

const QStringList& cityAliases() {
  static const QStringList aliases = texts({"qyteti", "komuna", "city", "grad", "mesto", "opština"});
  return aliases;
}

const QStringList& representativeAliases() {
  static const QStringList aliases =
      texts({"përfaqësuesi", "perfaqesuesi", "pronari", "drejtori", "owner", "vlasnik", "direktor"});
  return aliases;
}

// What each column of a client list may be called, as ImportedTable::columns
// matches headers: the header row is the one that names the most of them.
const QList<QStringList>& headerFields() {
  // The name field must stay first: listUnderItsHeader() takes the first flag of namedFields() to
  // mean that a name column was found. The order of the other fields does not matter, as they are
  // only counted.
  static const QList<QStringList> fields{
      nameAliases() + otherNameAliases(),
      texts({"nui", "numri unik", "nr unik", "numri i regjistrimit", "nr i regjistrimit", "nr regjistrimit",
             "nr i biznesit", "registration number", "business number", "jedinstveni broj", "registarski broj"}),
      texts({"numri fiskal", "nr. fiskal", "nr fiskal", "fiskal", "fiscal", "fiskalni broj"}),
      texts({"numri tvsh", "nr. tvsh", "nr tvsh", "tvsh", "pdv", "vat"}),
      legalAliases(),
      sectorAliases(),
      texts({"adresa", "address"}),
      cityAliases(),
      texts({"email", "e-mail"}),
      texts({"telefoni", "telefon", "phone", "tel"}),
      texts({"banka", "bank"}),
      texts({"iban", "llogaria"}),
      representativeAliases(),
  };
  return fields;
}

struct Columns {
  std::optional<int> name, nui, tradeName, fiscal, vat, legal, sector, address, city, email, phone, bank, iban,
      representative;
};

// The address, email, phone, bank and IBAN names are written out both here and in headerFields(),
// so a new one has to go into both: one list finds the header row, the other finds the column in
// it.
Columns columnsOf(const ImportedTable& table) {
  Columns c;
  c.name = table.column(nameAliases());
  // Tried only when no header is named as a business. "Emri tregtar" is among these names, so one
  // column can end up as both name and trade name; readBlock() checks for that.
  if (!c.name) c.name = table.column(otherNameAliases());
  c.nui = nuiColumn(table);
  c.tradeName = containing(table, texts({"emri tregtar", "trade name", "trgovački naziv"}));
  c.fiscal = containing(table, texts({"numri fiskal", "nr. fiskal", "nr fiskal", "fiskal", "fiscal"}));
  c.vat = containing(table, texts({"tvsh", "pdv", "vat"}));
  c.legal = table.column(legalAliases());
  c.sector = table.column(sectorAliases());
  c.address = table.column(texts({"adresa", "address"}));
  c.city = table.column(cityAliases());
  c.email = table.column(texts({"email", "e-mail"}));
  c.phone = table.column(texts({"telefoni", "telefon", "phone", "tel"}));
  c.bank = table.column(texts({"banka", "bank"}));
  c.iban = table.column(texts({"iban", "llogaria"}));
  c.representative = table.column(representativeAliases());
  return c;
}

// The words of a text, each folded: "Nr. TVSH" gives "nr" and "tvsh".
QStringList foldedWords(const QString& text) {
  static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}%]+"));
  QStringList out;
  for (const QString& word : text.split(between, Qt::SkipEmptyParts))
    if (QString folded = ImportedTable::fold(word); !folded.isEmpty()) out << folded;
  return out;
}

// A label and its value in one cell, as a letterhead writes them
// ("Tel: 044 000 000"): a title line's cell, naming no column.
bool isLabelledValue(const QString& cell) {
  const qsizetype colon = cell.indexOf(u':');
  // Text is needed on both sides of the colon: "Tel: 044 000 000" is a labelled value, but a bare
  // "Tel:" is not and may still be a column header.
  return colon > 0 && !cell.mid(colon + 1).trimmed().isEmpty();
}

// Whether a header cell names a field by whole words: its words start with
// all the words of one of the field's names ("Emri i biznesit (zyrtar)"
// names the business, "Telefonata" no phone).
bool namesByWholeWords(const QString& cell, const QStringList& aliases) {
  if (isLabelledValue(cell)) return false;
  const QStringList words = foldedWords(cell);
  // Comparing the whole cell as well lets a header match when its words are divided differently
  // from the alias but both fold to the same text.
  const QString whole = ImportedTable::fold(cell);
  for (const QString& alias : aliases) {
    const QStringList wanted = foldedWords(alias);
    if (wanted.isEmpty()) continue;
    if (whole == ImportedTable::fold(alias)) return true;
    // The size test comes first because std::equal reads as many words as the alias has. "Nr. TVSH
    // (opsional)" gives "nr", "tvsh", "opsional" and so matches the alias "nr. tvsh".
    if (words.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), words.begin())) return true;
  }
  return false;
}

// Which of the list's fields the cells of a candidate header name by
// whole words.
QList<bool> namedFields(const QStringList& cells) {
  // The flags stand in the order of headerFields(). A field counts once however many cells name
  // it, so a repeated header does not raise a row's score.
  const QList<QStringList>& fields = headerFields();
  QList<bool> named(fields.size(), false);
  for (qsizetype f = 0; f < fields.size(); ++f)
    for (const QString& cell : cells)
      if (!named[f] && namesByWholeWords(cell, fields[f])) named[f] = true;
  return named;
}

// The list under its header: among the top rows, the first whose cells
// name a name column and another of the list's columns by whole words (the
// header of a second table of the same clients lower down is not the
// list's), else the one naming the most. A letterhead's "label: value"
// cells ("Kompania: Zyra Demo", "Tel: 044 ...") name nothing, so its
// lines stay titles above the header. Nothing when no row names any column.
std::optional<ImportedTable> listUnderItsHeader(const ImportedTable& file) {
  const QList<ImportedTable> candidates = headerCandidates(file);
  // Stays -1 while no candidate names any field, which is how the function comes to return
  // nothing.
  qsizetype best = -1;
  qsizetype bestCount = 0;
  for (qsizetype c = 0; c < candidates.size(); ++c) {
    const QList<bool> named = namedFields(candidates[c].headers);
    const auto count = std::count(named.begin(), named.end(), true);
    // Returning at once is what makes the upper of two tables win. A row with "Banka", "IBAN" and
    // "Email" scores three but names no business, so it is only remembered, and a later row with
    // "Emri i biznesit" and "NUI" still beats it.
    if (named.first() && count >= 2) return underCandidate(file, c);
    // Strictly greater, so the upper row is kept when two score the same.
    if (count > bestCount) {
      best = c;
      bestCount = count;
    }
  }
  if (best < 0) return std::nullopt;
  return underCandidate(file, best);
}

ImportedRows<Company> readBlock(const ImportedTable& table) {
  const Columns columns = columnsOf(table);
  // If one column answers to both fields, it is read as the legal form and the sector stays empty,
  // so that one text is not interpreted twice.
  const bool sectorIsLegal = columns.sector && columns.sector == columns.legal;
  const bool tradeIsName = columns.tradeName && columns.tradeName == columns.name;
  ImportedRows<Company> read;
  // Both names refer to the members of read, so what is appended to them below is what the
  // function returns.
  auto& [companies, leftOut] = read;
  for (qsizetype i = 0; i < table.rows.size(); ++i) {
    const QStringList& row = table.rows[i];
    // A column that was not found and a row that is too short both give "", so the fields below
    // need no checks of their own.
    const auto cell = [&row](std::optional<int> column) {
      return column && *column < row.size() ? row[*column].trimmed() : QString();
    };
    const QString name = cell(columns.name);
    if (name.isEmpty()) {
      // When the block has no name column, the index -1 makes value() return an empty header text
      // instead of reading out of range.
      leftOut.append({.row = table.lineOf(i),
                      .reason = LeftOutRow::Reason::missing,
                      .header = table.headers.value(columns.name.value_or(-1))});
      continue;
    }
    Company company = newCompanyDefaults();
    company.name = name;
    company.nui = identityNumber(cell(columns.nui));
    company.fiscalNumber = identityNumber(cell(columns.fiscal));
    company.vatNumber = identityNumber(cell(columns.vat));
    // Registration follows from the number alone: a VAT cell with fewer than eight digits, such as
    // "po", leaves the company unregistered.
    company.isVatRegistered = !company.vatNumber.isEmpty();
    company.legalForm = CompanyImport::legalForm(cell(columns.legal), name);
    company.sector = CompanyImport::sector(sectorIsLegal ? QString() : cell(columns.sector));
    company.address = cell(columns.address);
    company.city = cell(columns.city);
    company.email = cell(columns.email);
    company.phone = cell(columns.phone);
    company.bankName = cell(columns.bank);
    company.representative = cell(columns.representative);
    // An IBAN is often written in groups: "XK05 1212 0123 4567 8906" is stored as
    // "XK051212012345678906".
    company.iban = cell(columns.iban).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
    const QString tradeName = tradeIsName ? QString() : cell(columns.tradeName);
    // A trade name that differs from the name only in ways folding removes says nothing new and is
    // left empty.
    company.tradeName = ImportedTable::fold(tradeName) == ImportedTable::fold(name) ? QString() : tradeName;
    companies << company;
  }
  return read;
}

QString firstOr(const QString& first, const QString& partner) { return first.isEmpty() ? partner : first; }

// The first block's values win and the partner's fill the empty ones.
Company merged(const Company& first, const Company& partner) {
  Company out = newCompanyDefaults();
  out.name = first.name;
  // Taken without a fallback because legalForm() never returns an empty text, so firstOr() would
  // never reach the partner's.
  out.legalForm = first.legalForm;
  out.nui = firstOr(first.nui, partner.nui);
  out.fiscalNumber = firstOr(first.fiscalNumber, partner.fiscalNumber);
  out.vatNumber = firstOr(first.vatNumber, partner.vatNumber);
  // Worked out again, since the number may have come from the partner while the first row had
  // none.
  out.isVatRegistered = !out.vatNumber.isEmpty();
  out.address = firstOr(first.address, partner.address);
  out.city = firstOr(first.city, partner.city);
  out.email = firstOr(first.email, partner.email);
  out.phone = firstOr(first.phone, partner.phone);
  out.bankName = firstOr(first.bankName, partner.bankName);
  out.iban = firstOr(first.iban, partner.iban);
  out.sector = firstOr(first.sector, partner.sector);
  // Rows paired by position can carry different names. With "Alba" in the first block and "Alba
  // Tregti" in the second, the second becomes the trade name, unless the first row already has
  // one.
  if (!first.tradeName.isEmpty())
    out.tradeName = first.tradeName;
  else if (ImportedTable::fold(partner.name) != ImportedTable::fold(first.name))
    out.tradeName = partner.name;
  return out;
}

}  // namespace

ImportedRows<Company> CompanyImport::parse(const ImportedTable& file) {
  const std::optional<ImportedTable> headed = listUnderItsHeader(file);
  if (!headed || !columnsOf(*headed).name)
    return {{}, {noColumnsIn(QStringLiteral("Emri i biznesit / Company name / Naziv firme"))}};
  QList<ImportedTable> blocks;
  // Blocks without rows are dropped before counting, so a stray header does not turn a single list
  // into a pair.
  for (const ImportedTable& block : headed->blocks())
    if (!block.rows.isEmpty()) blocks << block;
  if (blocks.size() < 2) return readBlock(blocks.isEmpty() ? *headed : blocks.first());

  auto read = readBlock(blocks[0]);
  QList<Company>& first = read.first;
  const QList<Company> second = readBlock(blocks[1]).first;
  QHash<QString, int> byName;
  // If two rows of the second block fold to the same name, insert() replaces the entry and the
  // later row is the one found.
  for (int i = 0; i < second.size(); ++i) byName.insert(ImportedTable::fold(second[i].name), i);
  for (int j = 0; j < first.size(); ++j) {
    const auto named = byName.constFind(ImportedTable::fold(first[j].name));
    // The name decides first, then the same position among the companies read. With three
    // companies in the first block and two in the second, the third gets a partner only by name;
    // without one it stays as read.
    const int partner = named != byName.constEnd() ? *named : (j < second.size() ? j : -1);
    if (partner >= 0) first[j] = merged(first[j], second[partner]);
  }
  return read;
}

QString CompanyImport::legalForm(const QString& text, const QString& name) {
  const QString f = lettersOnly(text, false);
  if (!f.isEmpty())
    if (const std::optional<QString> form = recognisedForm(f)) return *form;
  // Reached when the text is empty or holds no known form. "Alba Sh.p.k." becomes "alba shpk", and
  // the search from the last word finds "shpk" first.
  const QStringList words = lettersOnly(name, true).split(u' ');
  for (auto word = words.crbegin(); word != words.crend(); ++word) {
    // Long words are passed over because they can contain a form's letters by chance: "shantier"
    // contains "sha" but names no form.
    if (word->size() > 5 && *word != u"ortakeri") continue;
    if (const std::optional<QString> form = recognisedForm(*word)) return *form;
  }
  return QStringLiteral("SH.P.K.");
}

QString CompanyImport::sector(const QString& text) {
  const QString s = text.toLower();
  const auto any = [&s](std::initializer_list<const char16_t*> parts) {
    for (const char16_t* part : parts)
      if (s.contains(QStringView(part))) return true;
    return false;
  };
  // Has to come before the weapons test: "farmac" and "pharm" both contain "arm", so a pharmacy
  // would otherwise be classed as weapons.
  if (any({u"barnat", u"farmac", u"pharm", u"apotek"})) return QStringLiteral("pharmacy");
  if (any({u"rent", u"qira", u"iznajm"})) return QStringLiteral("rentacar");
  if (any({u"arm", u"weapon", u"oruž", u"oruz"})) return QStringLiteral("weapons");
  return {};
}

XlsxSheet CompanyImport::templateSheet() {
  const auto row = [](std::initializer_list<const char*> cells) {
    QVariantList out;
    for (const char* cell : cells) out << QString::fromUtf8(cell);
    return out;
  };
  // The header cells are names that columnsOf() recognises, so a filled-in template can be read
  // back by parse(); a renamed heading must stay among the aliases. In the second example the
  // empty VAT cell gives an unregistered company, and "barnatore" gives the sector "pharmacy".
  XlsxSheet sheet{.name = QStringLiteral("Klientet"),
                  .rows = {row({"Emri i biznesit", "NUI", "Nr. fiskal", "Nr. TVSH", "Forma ligjore", "Adresa", "Qyteti",
                                "Email", "Telefoni", "Banka", "IBAN", "Lloji i biznesit"}),
                           row({"Dardania Tregti", "810000001", "600000001", "330000001", "SH.P.K.",
                                "Rr. Agim Ramadani 12", "Prishtinë", "info@dardaniatregti.example", "+383 44 000 001",
                                "Banka Ekonomike", "XK05 1212 0123 4567 8906", "tregti"}),
                           row({"Barnatorja Shëndeti", "810000002", "600000002", "", "B.I.", "Rr. Nëna Terezë 5",
                                "Prizren", "", "+383 49 000 002", "", "", "barnatore"})},
                  .headerRows = 1};
  // One width for each template column, in order; the loop's limit of 12 must change together with
  // this list and the rows above. The keys of colWidths count from 1.
  const double widths[] = {32, 12, 12, 12, 13, 22, 14, 22, 14, 16, 24, 16};
  for (int i = 0; i < 12; ++i) sheet.colWidths.insert(i + 1, widths[i]);
  return sheet;
}

QString CompanyImport::templateFileName() { return QStringLiteral("Klientet-shablloni"); }

}  // namespace vt
