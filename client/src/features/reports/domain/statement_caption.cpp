/*
 * Holds the wording of the statement lines in three languages and serves it in two ways. One table
 * feeds both: statementKeys() lists its keys in table order, and statementCaption() looks a key up
 * through a hash built from the same rows. Both derived containers are built on first use and kept
 * until the program ends, so the table is the one place where a line is added, renamed or moved.
 * Neither function fails on unknown input; a key without a row is handed back as its own caption.
 */
#include "features/reports/domain/statement_caption.h"

#include <QHash>

#include "platform/l10n/inline_text.h"

namespace vt {

namespace {

// key, English, Albanian, Serbian, in the statements' row order.
struct Caption {
  // Plain ASCII, which is why both functions can read it with fromLatin1. The captions could not
  // go that way: Serbian letters such as č are outside Latin-1.
  const char* key;
  // Holds the three languages together; one is picked only when a caption is asked for.
  InlineText text;
};

// Row order matters, because statementKeys() returns it as it stands. Keys must be unique: a
// second row with the same key would be listed twice there, while the caption lookup would keep
// only the later text. Captions need not be unique, as isProfitBeforeTax and cfProfitBeforeTax
// both read "Profit before tax", so a caption cannot be traced back to its key. Headings such as
// bsEquity have rows here beside the lines with figures. The 10 % in the income tax caption is
// fixed text, not worked out from a rate.
constexpr Caption kCaptions[] = {
    {"isSales", {"Revenue from sales and services", "Të hyrat nga shitjet dhe shërbimet", "Prihodi od prodaje i usluga"}},
    {"isOtherIncome", {"Other income", "Të hyra të tjera", "Ostali prihodi"}},
    {"isRevenueTotal", {"Total revenue", "Totali i të hyrave", "Ukupni prihodi"}},
    {"isCostOfSales", {"Cost of sales", "Kosto e shitjes", "Nabavna vrednost prodate robe"}},
    {"isGrossProfit", {"Gross profit", "Fitimi bruto", "Bruto dobit"}},
    {"isStaff", {"Staff costs (salaries and contributions)", "Shpenzimet e personelit (pagat dhe kontributet)", "Troškovi zaposlenih (plate i doprinosi)"}},
    {"isMaterials", {"Materials and supplies", "Materiale dhe furnizime", "Materijal i potrošni materijal"}},
    {"isRent", {"Rent", "Qiraja", "Zakupnina"}},
    {"isUtilities", {"Utilities and communications", "Shërbimet komunale dhe komunikimi", "Komunalije i komunikacije"}},
    {"isTransport", {"Transport and fuel", "Transporti dhe karburanti", "Transport i gorivo"}},
    {"isProfessional", {"Professional services", "Shërbimet profesionale", "Profesionalne usluge"}},
    {"isDepreciation", {"Depreciation and amortisation", "Zhvlerësimi dhe amortizimi", "Amortizacija"}},
    {"isOtherExpenses", {"Other operating expenses", "Shpenzime të tjera operative", "Ostali poslovni rashodi"}},
    {"isOpexTotal", {"Total operating expenses", "Totali i shpenzimeve operative", "Ukupni poslovni rashodi"}},
    {"isOperatingProfit", {"Operating profit", "Fitimi operativ", "Poslovna dobit"}},
    {"isFinanceCosts", {"Finance costs", "Shpenzimet financiare", "Finansijski rashodi"}},
    {"isProfitBeforeTax", {"Profit before tax", "Fitimi para tatimit", "Dobit pre oporezivanja"}},
    {"isIncomeTax", {"Income tax expense (10 %)", "Shpenzimi i tatimit në fitim (10 %)", "Porez na dobit (10 %)"}},
    {"isProfitForPeriod", {"Profit for the period", "Fitimi i periudhës", "Dobit perioda"}},
    {"bsNonCurrentAssets", {"Non-current assets", "Pasuritë afatgjata", "Stalna imovina"}},
    {"bsPpe", {"Property, plant and equipment, at cost", "Prona, impiantet dhe pajisjet, me kosto", "Nekretnine, postrojenja i oprema, po nabavnoj vrednosti"}},
    {"bsAccumulatedDepreciation", {"Accumulated depreciation", "Zhvlerësimi i akumuluar", "Ispravka vrednosti"}},
    {"bsPpeNet", {"Property, plant and equipment, net", "Prona, impiantet dhe pajisjet, neto", "Nekretnine, postrojenja i oprema, neto"}},
    {"bsIntangibles", {"Intangible assets", "Pasuritë e paprekshme", "Nematerijalna imovina"}},
    {"bsNonCurrentTotal", {"Total non-current assets", "Totali i pasurive afatgjata", "Ukupna stalna imovina"}},
    {"bsCurrentAssets", {"Current assets", "Pasuritë afatshkurtra", "Obrtna imovina"}},
    {"bsInventory", {"Inventories", "Stoqet", "Zalihe"}},
    {"bsReceivables", {"Trade receivables", "Llogaritë e arkëtueshme", "Potraživanja od kupaca"}},
    {"bsPrepayments", {"Prepayments and VAT receivable", "Parapagimet dhe TVSH e zbritshme", "Avansi i PDV potraživanja"}},
    {"bsCash", {"Cash and cash equivalents", "Paraja dhe ekuivalentët e saj", "Gotovina i ekvivalenti"}},
    {"bsOtherCurrent", {"Other current assets", "Pasuri të tjera afatshkurtra", "Ostala obrtna imovina"}},
    {"bsCurrentTotal", {"Total current assets", "Totali i pasurive afatshkurtra", "Ukupna obrtna imovina"}},
    {"bsAssetsTotal", {"Total assets", "Totali i pasurive", "Ukupna imovina"}},
    {"bsEquity", {"Equity", "Ekuiteti", "Kapital"}},
    {"bsShareCapital", {"Share capital", "Kapitali themeltar", "Osnovni kapital"}},
    {"bsRetainedEarnings", {"Retained earnings", "Fitimi i mbajtur", "Neraspoređena dobit"}},
    {"bsResult", {"Result for the period", "Rezultati i periudhës", "Rezultat perioda"}},
    {"bsEquityTotal", {"Total equity", "Totali i ekuitetit", "Ukupan kapital"}},
    {"bsNonCurrentLiabilities", {"Non-current liabilities", "Detyrimet afatgjata", "Dugoročne obaveze"}},
    {"bsLoans", {"Loans and borrowings", "Kreditë dhe huatë", "Krediti i pozajmice"}},
    {"bsNonCurrentLiabTotal", {"Total non-current liabilities", "Totali i detyrimeve afatgjata", "Ukupne dugoročne obaveze"}},
    {"bsCurrentLiabilities", {"Current liabilities", "Detyrimet afatshkurtra", "Kratkoročne obaveze"}},
    {"bsPayables", {"Trade payables", "Llogaritë e pagueshme", "Obaveze prema dobavljačima"}},
    {"bsVatPayable", {"VAT payable", "TVSH e pagueshme", "Obaveze za PDV"}},
    {"bsStaffPayable", {"Salaries, contributions and payroll tax payable", "Pagat, kontributet dhe tatimi në paga për pagesë", "Obaveze za plate, doprinose i porez"}},
    {"bsTaxesPayable", {"Income tax and withholding tax payable", "Tatimi në fitim dhe tatimi në burim për pagesë", "Obaveze za porez na dobit i porez po odbitku"}},
    {"bsOtherLiabilities", {"Other liabilities", "Detyrime të tjera", "Ostale obaveze"}},
    {"bsCurrentLiabTotal", {"Total current liabilities", "Totali i detyrimeve afatshkurtra", "Ukupne kratkoročne obaveze"}},
    {"bsEquityLiabTotal", {"Total equity and liabilities", "Totali i ekuitetit dhe detyrimeve", "Ukupno kapital i obaveze"}},
    {"cfProfitBeforeTax", {"Profit before tax", "Fitimi para tatimit", "Dobit pre oporezivanja"}},
    {"cfDepreciation", {"Depreciation (non-cash)", "Zhvlerësimi (pa para)", "Amortizacija (negotovinska)"}},
    {"cfReceivables", {"Change in receivables", "Ndryshimi në llogaritë e arkëtueshme", "Promena potraživanja"}},
    {"cfInventory", {"Change in inventories", "Ndryshimi në stoqe", "Promena zaliha"}},
    {"cfPrepayments", {"Change in prepayments and VAT receivable", "Ndryshimi në parapagime dhe TVSH të zbritshme", "Promena avansa i PDV potraživanja"}},
    {"cfPayables", {"Change in trade payables", "Ndryshimi në llogaritë e pagueshme", "Promena obaveza prema dobavljačima"}},
    {"cfTaxesPayable", {"Change in taxes and salaries payable", "Ndryshimi në tatime dhe paga për pagesë", "Promena obaveza za poreze i plate"}},
    {"cfOperating", {"Net cash from operating activities", "Paraja neto nga aktivitetet operative", "Neto gotovina iz poslovnih aktivnosti"}},
    {"cfCapex", {"Purchase of fixed assets", "Blerja e pasurive afatgjata", "Nabavka stalne imovine"}},
    {"cfInvesting", {"Net cash from investing activities", "Paraja neto nga aktivitetet investuese", "Neto gotovina iz investicionih aktivnosti"}},
    {"cfLoans", {"Loans received (repaid)", "Kredi të marra (të kthyera)", "Primljeni (vraćeni) krediti"}},
    {"cfCapital", {"Capital contributed", "Kapitali i kontribuuar", "Uplaćeni kapital"}},
    {"cfFinancing", {"Net cash from financing activities", "Paraja neto nga aktivitetet financuese", "Neto gotovina iz finansijskih aktivnosti"}},
    {"cfNetChange", {"Net change in cash", "Ndryshimi neto i parasë", "Neto promena gotovine"}},
    {"cfOpeningCash", {"Cash at the start of the period", "Paraja në fillim të periudhës", "Gotovina na početku perioda"}},
    {"cfClosingCash", {"Cash at the end of the period", "Paraja në fund të periudhës", "Gotovina na kraju perioda"}},
    {"eqOpening", {"Equity at the start", "Ekuiteti në fillim", "Kapital na početku"}},
    {"eqContributions", {"Capital paid in", "Kapitali i paguar", "Uplaćeni kapital"}},
    {"eqResult", {"Profit (loss) of the period", "Fitimi (humbja) i periudhës", "Dobit (gubitak) perioda"}},
    {"eqDividends", {"Dividends distributed", "Dividenda e shpërndarë", "Isplaćene dividende"}},
    {"eqClosing", {"Equity at the end", "Ekuiteti në fund", "Kapital na kraju"}},
};

}  // namespace

// Returns a reference to one shared list, so repeated calls cost nothing and the reference stays
// valid while the program runs.
const QStringList& statementKeys() {
  // The lambda runs once, on the first call; C++ makes other threads that arrive meanwhile wait
  // until the list is complete. Being const, it can then be read from several threads.
  static const QStringList keys = [] {
    QStringList list;
    // Walks the table from top to bottom, so the list starts with isSales and ends with eqClosing.
    for (const Caption& caption : kCaptions) list.append(QString::fromLatin1(caption.key));
    return list;
  }();
  return keys;
}

// With English active, "bsCash" gives "Cash and cash equivalents", while "bscash" has no row and
// gives "bscash". A caller can therefore show the result for a key it is not sure of, but cannot
// tell from it whether the key was known.
QString statementCaption(const AppL10n& l10n, const QString& key) {
  // Built once from the table, to spare each lookup a walk through its rows. It stores all three
  // languages and not the finished caption, so a change of language needs no rebuild: the next
  // call simply picks another text.
  static const QHash<QString, InlineText> byKey = [] {
    QHash<QString, InlineText> map;
    for (const Caption& caption : kCaptions) map.insert(QString::fromLatin1(caption.key), caption.text);
    return map;
  }();
  const auto found = byKey.constFind(key);
  // The language is read from l10n on each call. Testing for the end first is required, since
  // `found` points at no entry when the key is unknown.
  return found == byKey.constEnd() ? key : found->in(l10n);
}

}  // namespace vt
