/*
 * Holds the chart of accounts as one constant table and answers lookups from it. The table is
 * built on first use and lives until the program ends; the posting list is a filtered copy made
 * once from it, so a new row in the table reaches both lists and the code lookup. Nothing here
 * changes the chart after it is built.
 */
#include "features/ledger/domain/kosovo_chart.h"

namespace vt {

namespace {

// Decodes both texts as UTF-8, which the Albanian letters in the names need: read as Latin-1, each
// "ë" would turn into two characters.
Account account(const char* code, const char* name, AccountClass accountClass, bool isHeader, bool isLocked) {
  return Account{QString::fromUtf8(code), QString::fromUtf8(name), accountClass, isHeader, isLocked};
}

// Name the fourth and fifth arguments of a table row. Both are plain bools, so swapped flags would
// still compile.
constexpr bool kHeader = true;
constexpr bool kLocked = true;

}  // namespace

const std::vector<Account>& KosovoChart::accounts() {
  using enum AccountClass;
  // Row order is display order, and each one-digit header stands before the accounts of its group.
  // The class decides the natural sign of a balance, so contra accounts sit in the class they
  // reduce: a credit of 300 on 0900 gives a balance of -300 and lowers the asset total, and a
  // debit on 7050 lowers revenue. Year closes move results to 3200, so that code must stay in step
  // with the balances.
  static const std::vector<Account> chart{
      account("0", "Pasuritë afatgjata", asset, kHeader, false),
      account("0200", "Toka dhe ndërtesat", asset, false, false),
      account("0300", "Makineri dhe pajisje", asset, false, kLocked),
      account("0400", "Mjete transporti", asset, false, false),
      account("0500", "Pajisje zyre dhe kompjuterë", asset, false, false),
      account("0900", "Zhvlerësimi i akumuluar", asset, false, kLocked),
      account("1", "Pasuritë afatshkurtra", asset, kHeader, false),
      account("1000", "Arka", asset, false, kLocked),
      account("1100", "Banka", asset, false, kLocked),
      account("1200", "Llogaritë e arkëtueshme (blerësit)", asset, false, kLocked),
      account("1300", "Stoqet e mallit", asset, false, kLocked),
      account("1400", "TVSH e zbritshme (blerje)", asset, false, kLocked),
      account("1450", "TVSH në doganë (import)", asset, false, kLocked),
      account("1500", "Parapagimet", asset, false, false),
      account("2", "Detyrimet", liability, kHeader, false),
      account("2000", "Llogaritë e pagueshme (furnitorët)", liability, false, kLocked),
      account("2050", "Avanset e marra nga blerësit", liability, false, false),
      account("2100", "TVSH e pagueshme (shitje)", liability, false, kLocked),
      account("2150", "TVSH për pagesë ATK", liability, false, kLocked),
      account("2200", "Pagat e pagueshme", liability, false, kLocked),
      account("2210", "Tatimi në paga i pagueshëm", liability, false, kLocked),
      account("2220", "Kontributet pensionale të pagueshme", liability, false, kLocked),
      account("2300", "Tatimi në fitim i pagueshëm", liability, false, kLocked),
      account("2400", "Kredi bankare", liability, false, false),
      account("2500", "Tatimi në burim i pagueshëm", liability, false, kLocked),
      account("2600", "Dogana e pagueshme", liability, false, kLocked),
      account("2610", "Akciza e pagueshme", liability, false, kLocked),
      account("3", "Kapitali", equity, kHeader, false),
      account("3000", "Kapitali themeltar", equity, false, kLocked),
      account("3100", "Fitimi i mbajtur", equity, false, kLocked),
      account("3200", "Fitimi/humbja e vitit", equity, false, kLocked),
      account("3500", "Dividenda e shpërndarë", equity, false, false),
      account("5", "Shpenzimet", expense, kHeader, false),
      account("5000", "Kosto e mallit të shitur", expense, false, kLocked),
      account("5100", "Materiale dhe furnizime", expense, false, false),
      account("5200", "Pagat bruto", expense, false, kLocked),
      account("5210", "Kontributi pensional i punëdhënësit", expense, false, kLocked),
      account("5300", "Qiraja", expense, false, false),
      account("5400", "Shërbimet komunale (rrymë, ujë)", expense, false, false),
      account("5500", "Telefon dhe internet", expense, false, false),
      account("5600", "Transport dhe karburant", expense, false, false),
      account("5700", "Shërbime profesionale", expense, false, false),
      account("5750", "Reprezentacion (deri 1 % e të hyrave)", expense, false, false),
      account("5800", "Zhvlerësimi", expense, false, kLocked),
      account("5900", "Shpenzime të tjera", expense, false, kLocked),
      account("5950", "Shpenzime bankare", expense, false, false),
      account("5990", "Tatimi në fitim", expense, false, kLocked),
      account("7", "Të hyrat", revenue, kHeader, false),
      account("7000", "Të hyrat nga shitja e mallit", revenue, false, kLocked),
      account("7050", "Zbritjet e dhëna", revenue, false, false),
      account("7100", "Të hyrat nga shërbimet", revenue, false, kLocked),
      account("7900", "Të hyra të tjera", revenue, false, false),
  };
  return chart;
}

const std::vector<Account>& KosovoChart::postingAccounts() {
  // The lambda runs once, on the first call, and builds the full chart first if nothing has asked
  // for it yet. Later calls return the same vector, so references to it stay valid.
  static const std::vector<Account> posting = [] {
    std::vector<Account> list;
    for (const Account& account : accounts()) {
      // Only the header flag excludes an account; a locked one such as 1000 can still be posted
      // to.
      if (!account.isHeader) list.push_back(account);
    }
    return list;
  }();
  return posting;
}

std::optional<Account> KosovoChart::byCode(const QString& code) {
  for (const Account& account : accounts()) {
    // Returns a copy, and headers match too: "7" finds the revenue header. Codes are unique in the
    // table, so the first match is the only one.
    if (account.code == code) return account;
  }
  // A normal outcome for journal lines with codes outside the chart, so callers must handle it.
  return std::nullopt;
}

}  // namespace vt
