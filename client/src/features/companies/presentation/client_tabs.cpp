/*
 * Builds the navigation tabs for one company and tells which of them belongs to the current
 * location. clientTabs() first lists the candidates in order, each stamped with its group by
 * inGroup(), and then keeps those whose modules the company has. A tab's `path` serves only to
 * mark it active, while `target` says what it opens, so the two have to be kept in agreement. Tabs
 * that open a separate app have no path and are never active.
 */
#include "features/companies/presentation/client_tabs.h"

#include <QRegularExpression>
#include <array>

#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

namespace glyph {
constexpr AppIcon spaceDashboard{0xe66b};
constexpr AppIcon eventAvailable{0xe614};
constexpr AppIcon folderOpen{0xe2c8};
constexpr AppIcon inventory2{0xe1a1};
constexpr AppIcon sell{0xf05b};
constexpr AppIcon peopleAlt{0xea21};
constexpr AppIcon shoppingBag{0xf1cc};
constexpr AppIcon receiptLong{0xef6e};
constexpr AppIcon directionsCar{0xe531};
constexpr AppIcon pointOfSale{0xf17e};
constexpr AppIcon localCafe{0xe541};
constexpr AppIcon place{0xe55f};
constexpr AppIcon medicalServices{0xf109};
constexpr AppIcon qrCode2{0xe00a};
constexpr AppIcon accountBalance{0xe84f};
constexpr AppIcon menuBook{0xea19};
constexpr AppIcon swapVertCircle{0xe8d6};
constexpr AppIcon accountTree{0xe97a};
constexpr AppIcon tableRows{0xf101};
constexpr AppIcon summarize{0xf071};
constexpr AppIcon history{0xe889};
constexpr AppIcon trendingDown{0xe8e3};
constexpr AppIcon badge{0xea67};
constexpr AppIcon percent{0xeb58};
constexpr AppIcon homeWork{0xea09};
constexpr AppIcon description{0xe873};
constexpr AppIcon settings{0xe8b8};
constexpr AppIcon folder{0xe2c7};
constexpr AppIcon gridView{0xe9b0};
constexpr AppIcon peopleOutline{0xe7fc};
constexpr AppIcon shoppingCart{0xe8cc};
constexpr AppIcon verifiedUser{0xe8e8};
constexpr AppIcon payments{0xef63};
}  // namespace glyph

using M = CompanyModule;

// The pages below a client page, matched by their last segment.
const std::array<QString, 6> kNestedPaths = {
    QStringLiteral("/librat"),      QStringLiteral("/cilesimet"), QStringLiteral("/fiskalizimi"),
    QStringLiteral("/dokumentet"),  QStringLiteral("/kontimi"),   QStringLiteral("/veprimet"),
};

TabTarget toRoute(AppRoute route) { return {.kind = TabTarget::Kind::route, .route = route}; }
// Used for the pages below one client. Their tab is either `exact` or has its path in
// kNestedPaths; a new page of this kind needs one of the two, because isActive() otherwise
// compares its path with the start of the location.
TabTarget toClientRoute(AppRoute route) { return {.kind = TabTarget::Kind::clientRoute, .route = route}; }

// Has no default case, so a compiler can warn when a new module is not handled here. The return
// after the switch serves only values outside the listed ones.
AppIcon moduleIcon(CompanyModule module) {
  switch (module) {
    case M::accounting:
      return glyph::menuBook;
    case M::sef:
      return glyph::qrCode2;
    case M::pos:
      return glyph::pointOfSale;
    case M::rest:
      return glyph::localCafe;
    case M::agent:
      return glyph::place;
    case M::rent:
      return glyph::directionsCar;
    case M::clinic:
      return glyph::medicalServices;
  }
  return glyph::folder;
}

// A tab that opens the module's own app, offered only to a company with that module. The target
// carries the module instead of a route, and `path` stays empty.
ClientTab appTab(CompanyModule module, QString label) {
  return {.icon = moduleIcon(module),
          .label = std::move(label),
          .external = true,
          .modules = {module},
          .target = {.kind = TabTarget::Kind::app, .module = module}};
}

}  // namespace

// Works on a copy, so the tab it is called on keeps its own group.
ClientTab ClientTab::inGroup(const QString& label, AppIcon icon) const {
  ClientTab copy = *this;
  copy.group = label;
  copy.groupIcon = icon;
  return copy;
}

bool ClientTab::isActive(const QString& location) const {
  // The empty path has to be ruled out here: in the last comparison it would become "/" and match
  // every location.
  if (external || path.isEmpty()) return false;
  if (exact) {
    // Matches the client page itself whatever the id, and ignores `path`: "/klientet/42" and
    // "/klientet/42/" match, "/klientet" and "/klientet/42/librat" do not.
    static const QRegularExpression clientPage(QStringLiteral("^/klientet/[^/]+/?$"));
    return clientPage.match(location).hasMatch();
  }
  // The client's id stands before these segments, so only the end can be compared: "/librat" is
  // active at "/klientet/42/librat".
  for (const QString& nested : kNestedPaths)
    if (path == nested) return location.endsWith(nested);
  // The slash keeps paths with a common beginning apart: "/rent" is active at "/rent" and
  // "/rent/5" but not at "/rent-a-car", which has a tab of its own.
  return location == path || location.startsWith(path + QLatin1Char('/'));
}

QList<ClientTab> clientTabs(const AppL10n& l10n, const Company& company, const ClientTabCounts& counts) {
  // Takes the texts in the order English, Albanian, Serbian. They are decoded as UTF-8 because
  // many hold letters such as ë and š.
  const auto t = [&l10n](const char* en, const char* sq, const char* sr) {
    return tr3(l10n, QString::fromUtf8(en), QString::fromUtf8(sq), QString::fromUtf8(sr));
  };
  // Each group's label is made once and shared, so that all its tabs carry exactly the same text.
  const QString general = t("General", "Të përgjithshme", "Opšte");
  const QString items = t("Items", "Artikujt", "Artikli");
  const QString subjects = t("Subjects", "Subjektet", "Subjekti");
  const QString purchases = t("Purchases", "Blerjet", "Nabavke");
  const QString sales = t("Sales", "Shitjet", "Prodaja");
  const QString fiscal = t("Fiscalisation", "Fiskalizimi", "Fiskalizacija");
  const QString bank = t("Payments & bank", "Pagesa & banka", "Plaćanja i banka");
  const QString accounting = t("Accounting", "Llogaritaria", "Računovodstvo");
  const QString people = t("Human resources", "Burimet njerëzore", "Ljudski resursi");
  const QString atk = QStringLiteral("ATK");

  const bool keepsBooks = company.has(M::accounting);
  QList<ClientTab> rows;
  // Appends in the order of the calls, which the filter at the end preserves, so moving a call
  // moves the tab.
  const auto add = [&rows](ClientTab tab, const QString& group, AppIcon groupIcon) {
    rows.append(tab.inGroup(group, groupIcon));
  };

  // With the accounting module this opens "/klienti" and is matched by that path. Without it, it
  // opens the client page and is matched exactly, so that it is not active on the pages below,
  // such as documents.
  add({.icon = glyph::spaceDashboard,
       .label = t("Overview", "Përmbledhja", "Pregled"),
       .path = keepsBooks ? QStringLiteral("/klienti") : QStringLiteral("/klientet"),
       .exact = !keepsBooks,
       .target = keepsBooks ? toRoute(AppRoute::client) : toClientRoute(AppRoute::clientPage)},
      general, glyph::gridView);
  add({.icon = glyph::eventAvailable,
       .label = t("Deadlines", "Afatet", "Rokovi"),
       .path = QStringLiteral("/deadlines"),
       .modules = {M::accounting},
       .target = toRoute(AppRoute::deadlines)},
      general, glyph::gridView);
  add({.icon = glyph::folderOpen,
       .label = t("Documents", "Dokumentet", "Dokumenti"),
       .path = QStringLiteral("/dokumentet"),
       .target = toClientRoute(AppRoute::clientDocuments)},
      general, glyph::gridView);
  add({.icon = glyph::inventory2,
       .label = t("Items & stock", "Artikujt & stoku", "Artikli i zalihe"),
       .path = QStringLiteral("/items"),
       .modules = {M::sef, M::pos, M::rest, M::agent, M::clinic, M::accounting},
       .target = toRoute(AppRoute::items)},
      items, glyph::inventory2);
  add({.icon = glyph::sell,
       .label = t("Price lists", "Çmimoret", "Cenovnici"),
       .path = QStringLiteral("/items"),
       .modules = {M::pos, M::rest, M::agent},
       .target = toRoute(AppRoute::items)},
      items, glyph::inventory2);
  add({.icon = glyph::peopleAlt,
       .label = t("Customers & suppliers", "Klientët dhe furnitorët", "Kupci i dobavljači"),
       .path = QStringLiteral("/partners"),
       .target = toRoute(AppRoute::partners)},
      subjects, glyph::peopleOutline);
  add({.icon = glyph::shoppingBag,
       .label = t("Purchases", "Blerje malli", "Nabavka robe"),
       .path = QStringLiteral("/purchases"),
       .badge = counts.purchases,
       .modules = {M::accounting, M::pos, M::rest, M::agent},
       .target = toRoute(AppRoute::purchases)},
      purchases, glyph::shoppingCart);
  add({.icon = glyph::receiptLong,
       .label = t("Sales invoices", "Shitjet", "Prodaja"),
       .path = QStringLiteral("/sales"),
       .badge = counts.sales,
       .target = toRoute(AppRoute::sales)},
      sales, glyph::sell);
  // The condition stands outside the tab because a company can qualify through isRentACar()
  // without having the rent module, which a list of modules cannot express. The tab therefore
  // names no modules.
  if (company.isRentACar() || company.has(M::rent))
    add({.icon = glyph::directionsCar,
         .label = QStringLiteral("Rent a Car"),
         .path = QStringLiteral("/rent-a-car"),
         .badge = counts.openRentals,
         .target = toRoute(AppRoute::rentACar)},
        sales, glyph::sell);
  // Each of these four depends on its own module alone, so a company with both pos and clinic gets
  // two of them.
  add(appTab(M::pos, t("Open the till", "Hap arkën", "Otvori kasu")), sales, glyph::sell);
  add(appTab(M::rest, t("Open the venue", "Hap lokalin", "Otvori lokal")), sales, glyph::sell);
  add(appTab(M::agent, t("Open the agent app", "Hap agjentin", "Otvori agenta")), sales, glyph::sell);
  add(appTab(M::clinic, t("Open the clinic", "Hap klinikën", "Otvori kliniku")), sales, glyph::sell);
  add({.icon = glyph::qrCode2,
       .label = QStringLiteral("VantoSEF"),
       .path = QStringLiteral("/fiskalizimi"),
       .modules = {M::sef, M::pos, M::rest, M::clinic, M::rent, M::accounting},
       .target = toClientRoute(AppRoute::clientFiscal)},
      fiscal, glyph::verifiedUser);
  add({.icon = glyph::accountBalance,
       .label = t("Bank & cash", "Transaksionet bankare", "Bankarske transakcije"),
       .path = QStringLiteral("/bank"),
       .modules = {M::accounting, M::pos, M::rest},
       .target = toRoute(AppRoute::bank)},
      bank, glyph::payments);

  // Shorthand for tabs that require accounting and nothing else. A page that other modules also
  // open up, such as payroll, goes through `add` with its full list.
  const auto books = [&](AppIcon icon, QString label, QString path, TabTarget target, const QString& group,
                         AppIcon groupIcon) {
    add({.icon = icon, .label = std::move(label), .path = std::move(path), .modules = {M::accounting},
         .target = target},
        group, groupIcon);
  };
  books(glyph::menuBook, t("Ledger", "Hyrjet ditore", "Dnevnik"), QStringLiteral("/ledger"),
        toRoute(AppRoute::ledger), accounting, glyph::menuBook);
  books(glyph::swapVertCircle, t("Accounting operations", "Veprimet kontabël", "Knjigovodstvene operacije"),
        QStringLiteral("/veprimet"), toClientRoute(AppRoute::clientOperations), accounting, glyph::menuBook);
  books(glyph::accountTree, t("Account mapping", "Kontimi", "Kontiranje"), QStringLiteral("/kontimi"),
        toClientRoute(AppRoute::clientAccountMapping), accounting, glyph::menuBook);
  books(glyph::tableRows, t("Account card", "Kartela e llogarisë", "Kartica računa"), QStringLiteral("/kartelat"),
        toRoute(AppRoute::cards), accounting, glyph::menuBook);
  books(glyph::summarize, t("Financial statements", "Pasqyrat Financiare", "Finansijski izveštaji"),
        QStringLiteral("/reports"), toRoute(AppRoute::reports), accounting, glyph::menuBook);
  books(glyph::history, t("Audit log", "Kontrolli i librave", "Kontrola knjiga"), QStringLiteral("/auditimi"),
        toRoute(AppRoute::audit), accounting, glyph::menuBook);
  books(glyph::trendingDown, t("Fixed assets", "Mjetet themelore", "Osnovna sredstva"), QStringLiteral("/assets"),
        toRoute(AppRoute::assets), accounting, glyph::menuBook);
  add({.icon = glyph::badge,
       .label = t("Payroll", "Punonjësit dhe pagat", "Zaposleni i plate"),
       .path = QStringLiteral("/payroll"),
       .badge = counts.activeEmployees,
       .modules = {M::accounting, M::pos, M::rest, M::clinic},
       .target = toRoute(AppRoute::payroll)},
      people, glyph::badge);
  // From here on the group is ATK, whose label is the same in all three languages.
  books(glyph::percent, t("VAT", "Formulari i TVSH", "PDV obrazac"), QStringLiteral("/vat"), toRoute(AppRoute::vat),
        atk, glyph::accountBalance);
  books(glyph::menuBook, t("ATK books", "Librat e shitjes dhe blerjes", "Knjige prodaje i nabavke"),
        QStringLiteral("/librat"), toClientRoute(AppRoute::clientBooks), atk, glyph::accountBalance);
  books(glyph::homeWork, t("Rent", "Tatimi në qera", "Porez na zakup"), QStringLiteral("/rent"),
        toRoute(AppRoute::rent), atk, glyph::accountBalance);
  // Opens the client page, as the first tab does for a company without accounting. The two cannot
  // both be active: this one requires accounting, and with accounting the first tab is matched by
  // "/klienti" instead.
  add({.icon = glyph::description,
       .label = t("Declarations", "Deklarimet", "Prijave"),
       .path = QStringLiteral("/klientet"),
       .exact = true,
       .modules = {M::accounting},
       .target = toClientRoute(AppRoute::clientPage)},
      atk, glyph::accountBalance);
  // Has an empty group label, unlike every tab above, and names no modules.
  add({.icon = glyph::settings,
       .label = t("Settings", "Cilësimet", "Podešavanja"),
       .path = QStringLiteral("/cilesimet"),
       .target = toClientRoute(AppRoute::clientSettings)},
      QString(), glyph::folder);

  QList<ClientTab> kept;
  // A company with pos alone keeps the bank tab, which lists pos, and loses the ledger, which
  // lists only accounting. Tabs that name no modules, such as documents and settings, depend on
  // hasAny() accepting an empty list.
  for (const ClientTab& tab : rows)
    if (company.hasAny(tab.modules)) kept.append(tab);
  return kept;
}

// Takes the first letter of at most two words, in capitals: "alfa beta gamma" gives "AB" and
// "alfa" gives "A". Leading and repeated white space yields no words, so a blank name gives an
// empty string, which the caller has to expect.
QString companyInitials(const QString& name) {
  const QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QString initials;
  for (qsizetype i = 0; i < words.size() && i < 2; ++i) initials += words[i].left(1).toUpper();
  return initials;
}

}  // namespace vt
