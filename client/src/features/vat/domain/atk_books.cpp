/*
 * Turns invoices into the purchase and sales books, each in a full form with VAT columns and a
 * simple form without them. A book has three header rows, then one row per invoice, whose lines
 * are added up in an array indexed by column letter. The full books are generated by templates
 * that write through a sink, so the same sorting of amounts serves the sheet and the CSV text; the
 * simple books write sheet rows directly. Header texts, merged ranges, widths and the column
 * letters in the sums describe one layout and must change together.
 */
#include "features/vat/domain/atk_books.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "features/vat/domain/purchase_filing.h"
#include "platform/tables/csv_writer.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

const QString kSheetName = QStringLiteral("Sheet1");
// Must equal the number of rows that the four header functions return.
constexpr int kHeaderRows = 3;

// One header row: texts at their 0-based columns, the rest blank.
QVariantList headerRow(int width, std::initializer_list<std::pair<int, const char*>> cells) {
  // Starts as blank cells, so a column not named stays empty; the columns given must lie below
  // width.
  QVariantList row(width);
  for (const auto& [column, text] : cells) row[column] = QString::fromUtf8(text);
  return row;
}

// Rows in a column-indexed array: A = 0 … AC = 28.
enum Col : int {
  // Unscoped on purpose of use as plain indexes: sums[M] and row[M] are the same column. The order
  // is the value, so nothing may be inserted between the letters.
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, AA, AB, AC
};

// A missing partner or a blank country counts as domestic. "KOSOVË" becomes "kosovë" and matches,
// while "Albania" matches nothing and is foreign.
bool isForeign(const Partner* partner) {
  if (partner == nullptr) return false;
  static const QStringList home{QString(), QStringLiteral("kosovë"), QStringLiteral("kosova"),
                                QStringLiteral("kosovo"), QStringLiteral("xk"), QStringLiteral("rks")};
  const QStringView country = QStringView(partner->country).trimmed();
  // Names of ASCII letters and "ë" are lowered here without a copy (as
  // toLower lowers them); any other name goes through toLower.
  char16_t lowered[8] = {};
  // The length test comes first because it keeps the loop inside the eight characters of the
  // buffer. A longer name skips the loop and takes the toLower path.
  bool plain = country.size() <= 8;
  for (qsizetype i = 0; plain && i < country.size(); ++i) {
    const char16_t c = country[i].unicode();
    if (c >= u'A' && c <= u'Z')
      lowered[i] = static_cast<char16_t>(c + 32);
    else if (c == u'\u00CB')
      lowered[i] = u'\u00EB';
    else if (c < 0x80 || c == u'\u00EB')
      lowered[i] = c;
    else
      plain = false;
  }
  if (!plain) return !home.contains(country.toString().toLower());
  const QStringView name(lowered, country.size());
  return std::none_of(home.cbegin(), home.cend(), [name](const QString& known) { return known == name; });
}

// The result points into the map, so it holds while partners is unchanged. An invoice with an
// unknown partner gives null, which the callers handle as domestic and without numbers.
const Partner* partnerOf(const AtkBooks::Partners& partners, const Invoice& invoice) {
  const auto it = partners.constFind(invoice.partnerId);
  return it == partners.constEnd() ? nullptr : &*it;
}

// The nui wins over the fiscal number; the result is empty when the partner is unknown or has
// neither, and the callers then choose a code.
QString idOf(const Partner* partner) {
  if (partner == nullptr) return {};
  return partner->nui.isEmpty() ? partner->fiscalNumber : partner->nui;
}

// A zero amount (after rounding) is a blank cell.
QVariant amountCell(double amount) {
  // Rounding comes before the test, so 0.004 is blank and not 0.00. A tiny negative amount is
  // blank too, since -0.0 equals 0.0.
  const double rounded = cents(amount);
  if (rounded == 0.0) return {};
  return rounded;
}

// Decided by the first character of the account: "0210" is an investment, "1300" and an empty
// account are not.
bool isInvestment(const InvoiceLine& line) { return line.account.startsWith(QLatin1Char('0')); }

// The whole account must match; a longer one such as "13001" is not counted here and falls to the
// expenses column of the simple book.
bool isGoodsForResale(const InvoiceLine& line) {
  return line.account == QLatin1String("1300") || line.account == QLatin1String("5000");
}

// A line without an item, or with an item not in the map, counts as a service. Goods are thus
// lines whose known item is not marked as a service, which decides between exports and services
// abroad.
bool isService(const InvoiceLine& line, const AtkBooks::Items& items) {
  if (!line.itemId) return true;
  const auto it = items.constFind(*line.itemId);
  return it == items.constEnd() || it->isService;
}

// Rounded per line, so the simple books add up amounts already in cents.
double gross(const InvoiceLine& line) { return cents(line.net() + line.vat()); }

// "dd.MM." and the year's digits as they are ("05.03.2025").
QString dateText(const QDate& date) {
  // Six characters hold the day, the month and their dots, which leaves 18 for the year, more than
  // an int needs. An invalid QDate has zero for its parts and comes out as "00.00.0".
  char text[24];
  const auto twoDigits = [](char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
  };
  twoDigits(text, date.day());
  text[2] = '.';
  twoDigits(text + 3, date.month());
  text[5] = '.';
  const char* end = std::to_chars(text + 6, text + sizeof text, date.year()).ptr;
  return QString::fromLatin1(text, end - text);
}

// A purchase without the supplier's own number is listed under the number the invoice has here.
QString supplierNumber(const Invoice& invoice) {
  return invoice.supplierNumber.isEmpty() ? invoice.number : invoice.supplierNumber;
}

// The row of a book that has no data rows.
QVariantList placeholderRow(int width, bool zeroTotal) {
  // Width must be above 4 for column E to exist. With zeroTotal the last column, which is the
  // total in the simple books, gets a 0 in place of a blank.
  QVariantList row(width);
  row[A] = 1;
  row[E] = QStringLiteral("0");
  if (zeroTotal) row[width - 1] = 0;
  return row;
}

// A data row: number, date, invoice number, partner name, identity, then
// the amounts of `sums` from `firstAmount` on.
template <std::size_t width>
QVariantList dataRow(int number, const Invoice& invoice, const QString& invoiceNumber, const QString& identity,
                     const std::array<double, width>& sums, int firstAmount) {
  // The row is as wide as the array. Columns between E and firstAmount stay blank; in the full
  // books that is F, which the caller fills.
  QVariantList row(static_cast<qsizetype>(width));
  row[A] = number;
  row[B] = dateText(invoice.date);
  row[C] = invoiceNumber;
  row[D] = invoice.partnerName;
  row[E] = identity;
  for (std::size_t column = static_cast<std::size_t>(firstAmount); column < width; ++column) {
    row[static_cast<qsizetype>(column)] = amountCell(sums[column]);
  }
  return row;
}

XlsxSheet sheetWith(QList<QVariantList> rows, QStringList merges, QMap<int, double> widths) {
  return XlsxSheet{kSheetName, std::move(rows), kHeaderRows, std::move(merges), std::move(widths)};
}

// What `write` writes, as bytes.
QByteArray bytesOf(const std::function<void(QIODevice&)>& write) {
  // The buffer writes into the local array, so write must have finished its output before it
  // returns.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  write(buffer);
  return bytes;
}

constexpr int kPurchaseWidth = 29;
constexpr int kSalesWidth = 24;
constexpr int kSimplePurchaseWidth = 12;
constexpr int kSimpleSalesWidth = 9;

// The rows are group titles, column titles and box numbers. A group title stands in the first cell
// of its merged range, as G does for G1:J1. The box row ties a sum to the declaration: a domestic
// purchase at the standard rate is added to M and so appears under box 43.
QList<QVariantList> purchaseHeaders() {
  return {
      headerRow(kPurchaseWidth,
                {{A, "Nr."},
                 {B, "Fatura"},
                 {D, "Shitësi"},
                 {G, "Blerjet dhe Importet e liruara dhe me TVSH jo të zbritshme"},
                 {K, "Blerjet dhe Importet e tatushme me 18%, si dhe rregullimet e zbritjeve"},
                 {T, "Blerjet dhe Importet e tatushme me 8%, si dhe rregullimet e zbritjeve"},
                 {AC, "Totali i TVSH-së së zbritshme me 18% dhe 8%"}}),
      headerRow(kPurchaseWidth,
                {{B, "Data"},
                 {C, "Numri i faturës"},
                 {D, "Emri i shitësit"},
                 {E, "Numri Fiskal i shitësit"},
                 {F, "Numri i TVSH-së së shitësit"},
                 {G, "Blerjet dhe importet pa TVSH"},
                 {H, "Blerjet dhe importet investive pa TVSH"},
                 {I, "Blerjet dhe importet me TVSH jo të zbritshme"},
                 {J, "Blerjet dhe importet investive me TVSH jo të zbritshme"},
                 {K, "Importet"},
                 {L, "Importet investive"},
                 {M, "Blerjet vendore"},
                 {N, "Blerjet investive vendore"},
                 {O, "Nota debitore e pranuar, nota kreditore e lëshuar"},
                 {P, "Fatura e borxhit të keq e lëshuar"},
                 {Q, "Rregullimet për të ulur TVSH-në për pagesë"},
                 {R, "E drejta e kreditimit të TVSH-së në lidhje me Ngarkesën e Kundërt"},
                 {S, "Totali i TVSH-së së zbritshme me 18%"},
                 {T, "Importet"},
                 {U, "Importet investive"},
                 {V, "Blerjet vendore"},
                 {W, "Blerjet investive vendore"},
                 {X, "Blerjet nga fermerët (aplikimi i normës së sheshtë)"},
                 {Y, "Nota debitore e pranuar, nota kreditore e lëshuar"},
                 {Z, "Fatura e borxhit të keq e lëshuar"},
                 {AA, "Rregullimet për të ulur TVSH-në / Ngarkesa e kundërt për Energjinë me normë 8%"},
                 {AB, "Totali i TVSH-së së zbritshme me 8%"}}),
      headerRow(kPurchaseWidth,
                {{A, "Numri i kutisë në Deklaratën e TVSH-së"},
                 {G, "[31]"}, {H, "[32]"}, {I, "[33]"}, {J, "[34]"}, {K, "[35]"}, {L, "[39]"},
                 {M, "[43]"}, {N, "[47]"}, {O, "[53]"}, {P, "[57]"}, {Q, "[61]"}, {R, "[65]"},
                 {S, "[K1]"}, {T, "[37]"}, {U, "[41]"}, {V, "[45]"}, {W, "[49]"}, {X, "[51]"},
                 {Y, "[55]"}, {Z, "[59]"}, {AA, "[63]"}, {AB, "[K2]"}, {AC, "[67]"}}),
  };
}

// Same three-row layout as the purchase book, for columns A to X. X has no text in the second row
// because X1:X2 is merged and shows the title from the first.
QList<QVariantList> salesHeaders() {
  return {
      headerRow(kSalesWidth,
                {{A, "Nr."},
                 {B, "Fatura"},
                 {D, "Blerësi"},
                 {G, "Shitjet e liruara nga TVSH"},
                 {M, "Shitjet e tatueshme me normën 18%"},
                 {S, "Shitjet e tatueshme me normën 8%"},
                 {X, "Totali i TVSH-së së llogaritur me 18% dhe 8%"}}),
      headerRow(kSalesWidth,
                {{B, "Data"},
                 {C, "Numri i faturës"},
                 {D, "Emri i blerësit"},
                 {E, "Numri Fiskal i blerësit"},
                 {F, "Numri i TVSH-së së blerësit"},
                 {G, "Shitjet e liruara pa të drejtë kreditimi"},
                 {H, "Shitjet e shërbimeve jashtë vendit"},
                 {I, "Shitjet brenda vendit me ngarkesë të kundërt të TVSH-së"},
                 {J, "Shitjet tjera të liruara me të drejtë kreditimi"},
                 {K, "Totali i shitjeve të liruara me të drejtë kreditimi"},
                 {L, "Eksportet"},
                 {M, "Shitjet e tatueshme"},
                 {N, "Nota debitore e lëshuar, nota kreditore e pranuar"},
                 {O, "Fatura e borxhit të keq e pranuar"},
                 {P, "Rregullimet për të rritur TVSH-në"},
                 {Q, "Blerjet që i nënshtrohen ngarkesës së kundërt"},
                 {R, "Totali i TVSH-së së llogaritur me normën 18%"},
                 {S, "Shitjet e tatueshme"},
                 {T, "Nota debitore e lëshuar, nota kreditore e pranuar"},
                 {U, "Fatura e borxhit të keq e pranuar"},
                 {V, "Rregullimet për të rritur TVSH-në / Ngarkesa e kundërt për Energjinë me normë 8%"},
                 {W, "Totali i TVSH-së së llogaritur me normën 8%"}}),
      headerRow(kSalesWidth,
                {{A, "Numri i kutisë në Deklaratën e TVSH-së"},
                 {G, "[9]"}, {H, "[10a]"}, {I, "[10b]"}, {J, "[10c]"}, {K, "[10] = [10a]+[10b]+[10c]"},
                 {L, "[11]"}, {M, "[12]"}, {N, "[16]"}, {O, "[20]"}, {P, "[24]"}, {Q, "[28]"},
                 {R, "[K1]"}, {S, "[14]"}, {T, "[18]"}, {U, "[22]"}, {V, "[26]"}, {W, "[K2]"},
                 {X, "[30]"}}),
  };
}

// The letters in the third row name the columns F to K, and the formula under L is the sum that
// writePurchaseBookSimple computes. A to E have no text there, since their titles are merged down
// over it.
QList<QVariantList> simplePurchaseHeaders() {
  return {
      headerRow(kSimplePurchaseWidth, {{A, "Nr."},
                                       {B, "Fatura"},
                                       {D, "Shitësi"},
                                       {F, "Blerje vendore"},
                                       {I, "Importe"},
                                       {L, "Blerjet totale"}}),
      headerRow(kSimplePurchaseWidth,
                {{B, "Data"},
                 {C, "Numri i faturës"},
                 {D, "Emri i shitësit"},
                 {E, "Numri Unik Identifikues / Numri Fiskal / Numri Personal i shitësit"},
                 {F, "Blerje e mallrave / shërbimeve"},
                 {G, "Blerje për shpenzime"},
                 {H, "Blerje investive"},
                 {I, "Importe të mallrave"},
                 {J, "Importe investive"},
                 {K, "Blerje të shërbimeve jashtë vendit"}}),
      headerRow(kSimplePurchaseWidth,
                {{F, "a"}, {G, "b"}, {H, "c"}, {I, "d"}, {J, "e"}, {K, "f"}, {L, "g=a+b+c+d+e+f"}}),
  };
}

QList<QVariantList> simpleSalesHeaders() {
  return {
      headerRow(kSimpleSalesWidth, {{A, "Nr."},
                                    {B, "Fatura"},
                                    {D, "Blerësi"},
                                    {F, "Shitje e mallrave / shërbimeve brenda vendit"},
                                    {G, "Shitje e shërbimeve jashtë vendit"},
                                    {H, "Eksporte"},
                                    {I, "Shitjet totale"}}),
      headerRow(kSimpleSalesWidth, {{B, "Data"},
                                    {C, "Numri i faturës"},
                                    {D, "Emri i blerësit"},
                                    {E, "Numri Unik Identifikues / Numri Fiskal i blerësit"}}),
      headerRow(kSimpleSalesWidth, {{F, "a"}, {G, "b"}, {H, "c"}, {I, "d=a+b+c"}}),
  };
}

// The code a sales book writes for a buyer without numbers.
QString buyerCode(const Partner* partner, double exports, double servicesAbroad) {
  // The first match wins: the partner's own number, then "3" for exports, "2" for services abroad
  // and "1" for an individual. An invoice with both 500 of exports and 100 of services abroad gets
  // "3". The two sums must be positive to count.
  const QString id = idOf(partner);
  if (!id.isEmpty()) return id;
  if (exports > 0) return QStringLiteral("3");
  if (servicesAbroad > 0) return QStringLiteral("2");
  if (partner != nullptr && partner->isIndividual) return QStringLiteral("1");
  return {};
}

// Where a full book's rows go: a sheet's sink, or straight into its CSV
// text. `vatNumber` fills column F.
struct SheetRows {
  // The sink is held by reference and must outlive this object. headers() has to run first, since
  // it begins the sheet that the rows are added to.
  XlsxSheetSink& out;
  QStringList merges;
  QMap<int, double> widths;

  void headers(QList<QVariantList> headerRows) { out.beginSheet(sheetWith(std::move(headerRows), merges, widths)); }
  template <std::size_t width>
  void data(int number, const Invoice& invoice, const QString& invoiceNumber, const QString& identity,
            const QString& vatNumber, const std::array<double, width>& sums) {
    QVariantList row = dataRow(number, invoice, invoiceNumber, identity, sums, G);
    row[F] = vatNumber;
    out.addRow(row);
  }
  // Six columns, A to F; the amount columns are left out altogether.
  void placeholder() { out.addRow(placeholderRow(6, false)); }
};

// The same cells as SheetRows gives, written as AtkBooks::toCsv writes them.
struct CsvRows {
  // Writes cell by cell without building a row first. The order of the calls is the order of the
  // columns, so a change to the cells in SheetRows::data or dataRow has to be made here as well.
  CsvWriter& csv;

  void headers(const QList<QVariantList>& headerRows) {
    for (const QVariantList& row : headerRows) csv.addRow(row);
  }
  template <std::size_t width>
  void data(int number, const Invoice& invoice, const QString& invoiceNumber, const QString& identity,
            const QString& vatNumber, const std::array<double, width>& sums) {
    csv.addInteger(number);
    csv.addText(dateText(invoice.date));
    csv.addText(invoiceNumber);
    csv.addText(invoice.partnerName);
    csv.addText(identity);
    csv.addText(vatNumber);
    for (std::size_t column = G; column < width; ++column) {
      const double rounded = cents(sums[column]);
      if (rounded != 0.0) {
        csv.addAmount(rounded);
      } else {
        // A blank still takes its place; without it the amounts after it would move one column to
        // the left.
        csv.addEmpty();
      }
    }
    csv.endRow();
  }
  void placeholder() { csv.addRow(placeholderRow(6, false)); }
};

// The tax portal reads the books' texts as they are: an apostrophe before a
// formula-like name would be part of the name it files, so the books' CSV
// does not defuse formulas as report tables do.
constexpr CsvStyle kPortalCsv{.defuseFormulas = false, .crlfBetweenLines = false};

// Ranges are written as on the sheet, with rows counted from 1. They cover the header rows and
// must follow the group titles in purchaseHeaders.
const QStringList kPurchaseMerges{"A1:A2", "B1:C1", "D1:F1", "G1:J1", "K1:S1", "T1:AB1", "AC1:AC2", "A3:F3"};
// Keyed by column number from 1, so 4 is D, the partner's name; the Col values start at 0. Columns
// after F are given no width here.
const QMap<int, double> kPurchaseWidths{{1, 4.3}, {2, 10.0}, {3, 17.7}, {4, 27.7}, {5, 13.6}, {6, 11.4}};
const QStringList kSalesMerges{"A1:A2", "B1:C1", "D1:F1", "G1:L1", "M1:R1", "S1:W1", "X1:X2", "A3:F3"};
const QMap<int, double> kSalesWidths{{1, 5.3}, {2, 11.4}, {3, 14.0}, {4, 31.7}, {5, 11.3}, {6, 11.6}};

// Writes the full purchase book to a type that has headers, data and placeholder. Each line goes
// to one amount column by its filing, by whether the supplier is foreign and by whether it is an
// investment. With 18.00 of standard and 4.00 of reduced VAT, S is 18.00, AB is 4.00 and AC is
// 22.00.
template <class Sink>
void purchaseRows(Sink& sink, const AtkBooks::Partners& partners, const QList<Invoice>& purchases) {
  sink.headers(purchaseHeaders());
  int number = 0;
  for (const Invoice& invoice : purchases) {
    const Partner* partner = partnerOf(partners, invoice);
    const bool foreign = isForeign(partner);
    std::array<double, kPurchaseWidth> sums{};
    // The VAT columns hold the document's VAT as the ledger posts it: the
    // sum of its lines' VAT.
    for (const InvoiceLine& line : invoice.lines) {
      const bool investment = isInvestment(line);
      const double amount = filedAmount(invoice, line);
      // There is no default case: a new kind of filing needs its own case, or its amount would be
      // missing from the row.
      switch (filingOf(invoice, line)) {
        case PurchaseFiling::reverseCharge:
          sums[R] += amount;
          break;
        case PurchaseFiling::nonDeductible:
          // The amount is listed, but its VAT is added to neither S nor AB and so stays out of the
          // deductible total.
          sums[investment ? J : I] += amount;
          break;
        case PurchaseFiling::exempt:
          sums[investment ? H : G] += amount;
          break;
        case PurchaseFiling::reduced:
          sums[foreign ? (investment ? U : T) : (investment ? W : V)] += amount;
          sums[AB] += line.vat();
          break;
        case PurchaseFiling::standard:
          sums[foreign ? (investment ? L : K) : (investment ? N : M)] += amount;
          sums[S] += line.vat();
          break;
      }
    }
    // Assigned, not added: for a reverse charge the VAT worked out for the whole invoice replaces
    // what the lines gave.
    if (invoice.reverseCharge) sums[S] = reverseChargeVat(invoice);
    sums[S] = cents(sums[S]);
    sums[AB] = cents(sums[AB]);
    // Added from the two figures after their rounding, so the total agrees with the cells shown
    // beside it.
    sums[AC] = cents(sums[S] + sums[AB]);
    QString identity = idOf(partner);
    if (identity.isEmpty()) {
      // Reverse charge is tested first, so a foreign supplier without a number gets "11" on such
      // an invoice and "8" otherwise. A domestic one without a number stays blank.
      if (invoice.reverseCharge) {
        identity = QStringLiteral("11");
      } else if (foreign) {
        identity = QStringLiteral("8");
      }
    }
    sink.data(++number, invoice, supplierNumber(invoice), identity, partner == nullptr ? QString() : partner->vatNumber,
              sums);
  }
  if (number == 0) sink.placeholder();
}

// Writes the sales invoices first and then the reverse-charge purchases, in one numbering, because
// the buyer also accounts for the VAT of those purchases.
template <class Sink>
void salesRows(Sink& sink, const AtkBooks::Items& items, const AtkBooks::Partners& partners,
               const QList<Invoice>& purchases, const QList<Invoice>& sales) {
  sink.headers(salesHeaders());
  int number = 0;
  for (const Invoice& invoice : sales) {
    const Partner* partner = partnerOf(partners, invoice);
    const bool foreign = isForeign(partner);
    std::array<double, kSalesWidth> sums{};
    for (const InvoiceLine& line : invoice.lines) {
      switch (line.vatRate) {
        case VatRate::exempt:
          sums[G] += line.net();
          break;
        case VatRate::zero:
          // Zero-rated sales split three ways: domestic to J, services abroad to H, goods abroad
          // to L. A foreign buyer's line without an item counts as a service and goes to H.
          sums[!foreign ? J : (isService(line, items) ? H : L)] += line.net();
          break;
        case VatRate::reduced:
          sums[S] += line.net();
          break;
        case VatRate::standard:
          sums[M] += line.net();
          break;
      }
    }
    // The VAT comes from the invoice's totals per rate, not from adding up the lines as in
    // purchaseRows. A rate that is absent leaves its column at zero, which is written as a blank.
    for (const RateTotal& total : invoice.byRate()) {
      if (total.vatRate == VatRate::standard) sums[R] = total.vat;
      if (total.vatRate == VatRate::reduced) sums[W] = total.vat;
    }
    // The subtotal takes H and J; exports in L have their own box and stay outside it.
    sums[K] = cents(sums[H] + sums[J]);
    sums[X] = cents(sums[R] + sums[W]);
    sink.data(++number, invoice, invoice.number, buyerCode(partner, sums[L], sums[H]),
              partner == nullptr ? QString() : partner->vatNumber, sums);
  }
  for (const Invoice& invoice : purchases) {
    if (!invoice.reverseCharge) continue;
    std::array<double, kSalesWidth> sums{};
    for (const InvoiceLine& line : invoice.lines) sums[Q] += line.net();
    sums[Q] = cents(sums[Q]);
    // The same function fills S in the purchase book, so 180.00 there is matched by 180.00 here as
    // VAT charged.
    sums[R] = reverseChargeVat(invoice);
    sums[X] = sums[R];
    // The code "6" is written even when the supplier has a number, and the VAT number is left
    // blank.
    sink.data(++number, invoice, supplierNumber(invoice), QStringLiteral("6"), QString(), sums);
  }
  // Reached with no row written, that is, with neither sales nor reverse-charge purchases.
  if (number == 0) sink.placeholder();
}

}  // namespace

// Collects the streamed book in memory. The sheet is begun before the invoices are looked at, so
// an empty list still leaves a first sheet to return.
XlsxSheet AtkBooks::purchaseBook(const Partners& partners, const QList<Invoice>& purchases) {
  XlsxSheets held;
  writePurchaseBook(held, partners, purchases);
  return held.sheets.constFirst();
}

void AtkBooks::writePurchaseBook(XlsxSheetSink& out, const Partners& partners, const QList<Invoice>& purchases) {
  SheetRows rows{out, kPurchaseMerges, kPurchaseWidths};
  purchaseRows(rows, partners, purchases);
}

// Goes straight from invoices to text, without holding the rows of a sheet. finish() has to follow
// the last row.
void AtkBooks::writePurchaseBookCsv(QIODevice& device, const Partners& partners, const QList<Invoice>& purchases) {
  CsvWriter csv(device, kPortalCsv);
  CsvRows rows{csv};
  purchaseRows(rows, partners, purchases);
  csv.finish();
}

XlsxSheet AtkBooks::salesBook(const Items& items, const Partners& partners, const QList<Invoice>& purchases,
                              const QList<Invoice>& sales) {
  XlsxSheets held;
  writeSalesBook(held, items, partners, purchases, sales);
  return held.sheets.constFirst();
}

void AtkBooks::writeSalesBook(XlsxSheetSink& out, const Items& items, const Partners& partners,
                              const QList<Invoice>& purchases, const QList<Invoice>& sales) {
  SheetRows rows{out, kSalesMerges, kSalesWidths};
  salesRows(rows, items, partners, purchases, sales);
}

void AtkBooks::writeSalesBookCsv(QIODevice& device, const Items& items, const Partners& partners,
                                 const QList<Invoice>& purchases, const QList<Invoice>& sales) {
  CsvWriter csv(device, kPortalCsv);
  CsvRows rows{csv};
  salesRows(rows, items, partners, purchases, sales);
  csv.finish();
}

XlsxSheet AtkBooks::purchaseBookSimple(const Items& items, const Partners& partners,
                                       const QList<Invoice>& purchases) {
  XlsxSheets held;
  writePurchaseBookSimple(held, items, partners, purchases);
  return held.sheets.constFirst();
}

// Amounts include VAT, except on reverse-charge invoices, which are listed net. A domestic line of
// 100.00 plus 18.00 VAT on account "0210" puts 118.00 in H.
void AtkBooks::writePurchaseBookSimple(XlsxSheetSink& out, const Items& items, const Partners& partners,
                                       const QList<Invoice>& purchases) {
  out.beginSheet(sheetWith(simplePurchaseHeaders(),
                           {"A1:A3", "B1:C1", "D1:E1", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F1:H1", "I1:K1", "L1:L2"},
                           {{1, 5.0}, {2, 11.0}, {3, 16.0}, {4, 30.0}, {5, 20.0}, {6, 16.0}, {7, 16.0}, {8, 14.0},
                            {9, 14.0}, {10, 14.0}, {11, 18.0}, {12, 16.0}}));
  int number = 0;
  for (const Invoice& invoice : purchases) {
    const Partner* partner = partnerOf(partners, invoice);
    const bool foreign = isForeign(partner);
    std::array<double, kSimplePurchaseWidth> sums{};
    for (const InvoiceLine& line : invoice.lines) {
      const double amount = invoice.reverseCharge ? line.net() : gross(line);
      // Expenses are the fallback for a domestic line that is neither an investment nor goods for
      // resale. The order of the tests matters: a foreign service goes to K even when its account
      // marks an investment.
      Col column = G;
      if (invoice.reverseCharge || (foreign && isService(line, items))) {
        column = K;
      } else if (foreign) {
        column = isInvestment(line) ? J : I;
      } else if (isInvestment(line)) {
        column = H;
      } else if (isGoodsForResale(line)) {
        column = F;
      }
      sums[column] += amount;
    }
    sums[L] = cents(sums[F] + sums[G] + sums[H] + sums[I] + sums[J] + sums[K]);
    QString identity = idOf(partner);
    // Unlike the full book, this one has no separate code for a reverse charge.
    if (identity.isEmpty() && foreign) identity = QStringLiteral("8");
    // Amounts start at F here, because the simple books have no column for a VAT number.
    out.addRow(dataRow(++number, invoice, supplierNumber(invoice), identity, sums, F));
  }
  if (number == 0) out.addRow(placeholderRow(kSimplePurchaseWidth, true));
}

XlsxSheet AtkBooks::salesBookSimple(const Items& items, const Partners& partners, const QList<Invoice>& sales) {
  XlsxSheets held;
  writeSalesBookSimple(held, items, partners, sales);
  return held.sheets.constFirst();
}

// Sorts by buyer and kind of line, not by VAT rate: domestic sales go to F, services abroad to G
// and goods abroad to H, with VAT included.
void AtkBooks::writeSalesBookSimple(XlsxSheetSink& out, const Items& items, const Partners& partners,
                                    const QList<Invoice>& sales) {
  out.beginSheet(
      sheetWith(simpleSalesHeaders(),
                {"A1:A3", "B1:C1", "D1:E1", "B2:B3", "C2:C3", "D2:D3", "E2:E3", "F1:F2", "G1:G2", "H1:H2", "I1:I2"},
                {{1, 5.0}, {2, 11.0}, {3, 16.0}, {4, 30.0}, {5, 18.0}, {6, 18.0}, {7, 18.0}, {8, 14.0}, {9, 14.0}}));
  int number = 0;
  for (const Invoice& invoice : sales) {
    const Partner* partner = partnerOf(partners, invoice);
    const bool foreign = isForeign(partner);
    std::array<double, kSimpleSalesWidth> sums{};
    for (const InvoiceLine& line : invoice.lines) {
      sums[!foreign ? F : (isService(line, items) ? G : H)] += gross(line);
    }
    sums[I] = cents(sums[F] + sums[G] + sums[H]);
    // Exports are in H and services in G here, whereas the full book has them in L and H;
    // buyerCode expects the exports first.
    out.addRow(dataRow(++number, invoice, invoice.number, buyerCode(partner, sums[H], sums[G]), sums, F));
  }
  if (number == 0) out.addRow(placeholderRow(kSimpleSalesWidth, true));
}

// Uses the same style as the streamed books, so a sheet built in memory follows the same text
// rules.
void AtkBooks::writeCsv(QIODevice& device, const XlsxSheet& sheet) {
  CsvWriter csv(device, kPortalCsv);
  for (const QVariantList& row : sheet.rows) csv.addRow(row);
  csv.finish();
}

QByteArray AtkBooks::csvFileBytes(const XlsxSheet& sheet) {
  return bytesOf([&sheet](QIODevice& device) { writeCsv(device, sheet); });
}

QString AtkBooks::toCsv(const XlsxSheet& sheet) {
  QString text = QString::fromUtf8(csvFileBytes(sheet));
  // A byte order mark belongs to a file, not to text in memory, so it is dropped if decoding left
  // one.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QByteArray AtkBooks::purchaseBookCsv(const Partners& partners, const QList<Invoice>& purchases) {
  return bytesOf([&](QIODevice& device) { writePurchaseBookCsv(device, partners, purchases); });
}

QByteArray AtkBooks::salesBookCsv(const Items& items, const Partners& partners, const QList<Invoice>& purchases,
                                  const QList<Invoice>& sales) {
  return bytesOf([&](QIODevice& device) { writeSalesBookCsv(device, items, partners, purchases, sales); });
}

int AtkBooks::totalColumn(bool vat, bool sales) {
  if (vat) return sales ? X : AC;
  return sales ? I : L;
}

}  // namespace vt
