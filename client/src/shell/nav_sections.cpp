#include "shell/nav_sections.h"

#include <QDesktopServices>
#include <QUrl>

#include "navigation/app_router.h"
#include "platform/l10n/inline_text.h"
#include "shell/app_shell.h"

namespace vt {
namespace {

namespace icon {
constexpr AppIcon adminPanel{0xef3d};
constexpr AppIcon apartment{0xea40};
constexpr AppIcon spaceDashboard{0xe66b};
constexpr AppIcon upload{0xf09b};
constexpr AppIcon settings{0xe8b8};
constexpr AppIcon description{0xe873};
constexpr AppIcon menuBook{0xea19};
constexpr AppIcon summarize{0xf071};
constexpr AppIcon balance{0xeaf6};
constexpr AppIcon trendingDown{0xe8e3};
constexpr AppIcon installDesktop{0xeb71};
constexpr AppIcon feedback{0xe87f};
constexpr AppIcon receiptLong{0xef6e};
constexpr AppIcon shoppingBag{0xf1cc};
constexpr AppIcon accountBalance{0xe84f};
constexpr AppIcon people{0xe7fb};
constexpr AppIcon inventory{0xe179};
constexpr AppIcon badge{0xea67};
constexpr AppIcon directionsCar{0xe531};
constexpr AppIcon homeWork{0xea09};
constexpr AppIcon tableRows{0xf101};
constexpr AppIcon history{0xe889};
constexpr AppIcon percent{0xeb58};
constexpr AppIcon eventAvailable{0xe614};
constexpr AppIcon pointOfSale{0xf17e};
constexpr AppIcon localCafe{0xe541};
constexpr AppIcon place{0xe55f};
constexpr AppIcon medicalServices{0xf109};
}  // namespace icon

NavItem to(AppIcon icon, QString label, AppRoute route) {
  return NavItem{.icon = icon, .label = std::move(label), .route = route};
}

}  // namespace

void NavItem::open(AppRouter& router) const {
  if (url) {
    QDesktopServices::openUrl(QUrl(*url));
    return;
  }
  if (route) router.goNamed(*route);
}

QList<NavSection> AppShell::sections(const AppL10n& l, bool isStaff, bool isOffice) {
  NavSection first;
  if (isStaff) first.items << to(icon::adminPanel, tr3(l, "Administration", "Administrimi", "Administracija"), AppRoute::staffConsole);
  first.items << to(icon::apartment, tr3(l, "Companies", "Kompanitë", "Firme"), AppRoute::home);
  if (isOffice)
    first.items << to(icon::spaceDashboard, tr3(l, "Office board", "Paneli i zyrës", "Tabla kancelarije"),
                      AppRoute::officeBoard);
  first.items << to(icon::upload, tr3(l, "Import", "Importo", "Uvoz"), AppRoute::importHub)
              << to(icon::settings, tr3(l, "Settings", "Cilësimet", "Podešavanja"), AppRoute::settings);

  QList<NavSection> menu{first};
  if (isOffice) {
    menu << NavSection{
        .items =
            {
                to(icon::description, tr3(l, "Declarations", "Deklarimet", "Prijave"), AppRoute::declarations),
                to(icon::menuBook, tr3(l, "ATK books", "Librat ATK", "PAK knjige"), AppRoute::books),
                to(icon::summarize, tr3(l, "Financial statements", "Pasqyrat Financiare", "Finansijski izveštaji"),
                   AppRoute::officeStatements),
                to(icon::balance, tr3(l, "Profit/loss analysis", "Analizë Fitim/Humbje", "Analiza dobiti/gubitka"),
                   AppRoute::analysis),
                to(icon::trendingDown, tr3(l, "Depreciation", "Zhvlerësimi", "Amortizacija"),
                   AppRoute::officeDepreciation),
            },
        .title = tr3(l, "Office declarations", "Deklarimet e zyrës", "Prijave kancelarije")};
  }
  menu << NavSection{.items = {
                         to(icon::installDesktop, tr3(l, "Install the app", "Instalo aplikacionin", "Instaliraj aplikaciju"),
                            AppRoute::install),
                         to(icon::feedback, tr3(l, "Report a problem", "Raporto problem", "Prijavi problem"),
                            AppRoute::report),
                     }};
  return menu;
}

QList<NavSection> AppShell::ownerSections(const AppL10n& l, const std::optional<Company>& company, bool isRentacar) {
  using M = CompanyModule;
  // While the company has not loaded, "any of" counts as met and "has" as not.
  const auto hasAny = [&company](const CompanyModuleSet& modules) { return !company || company->hasAny(modules); };
  const auto has = [&company](CompanyModule module) { return company && company->has(module); };

  NavSection client{.title = tr3(l, "Client", "Klienti", "Klijent")};
  client.items << to(icon::receiptLong, tr3(l, "Sales invoices", "Faturat e shitjes", "Izlazne fakture"), AppRoute::sales);
  if (hasAny({M::accounting, M::pos, M::rest, M::agent}))
    client.items << to(icon::shoppingBag, tr3(l, "Purchases", "Blerjet", "Nabavke"), AppRoute::purchases);
  if (hasAny({M::accounting, M::pos, M::rest}))
    client.items << to(icon::accountBalance, tr3(l, "Bank & cash", "Banka & arka", "Banka i kasa"), AppRoute::bank);
  client.items << to(icon::people, tr3(l, "Customers & suppliers", "Blerësit & furnitorët", "Kupci i dobavljači"),
                     AppRoute::partners);
  if (hasAny({M::accounting, M::sef, M::pos, M::rest, M::agent, M::clinic}))
    client.items << to(icon::inventory, tr3(l, "Items", "Artikujt", "Artikli"), AppRoute::items);
  if (hasAny({M::accounting, M::pos, M::rest, M::clinic}))
    client.items << to(icon::badge, tr3(l, "Payroll", "Pagat", "Plate"), AppRoute::payroll);
  if (isRentacar || has(M::rent)) client.items << to(icon::directionsCar, QStringLiteral("Rent a Car"), AppRoute::rentACar);
  if (hasAny({M::accounting})) {
    client.items << to(icon::homeWork, tr3(l, "Rent", "Qiraja", "Zakup"), AppRoute::rent)
                 << to(icon::trendingDown, tr3(l, "Fixed assets", "Asetet", "Osnovna sredstva"), AppRoute::assets)
                 << to(icon::menuBook, tr3(l, "Ledger", "Ditari", "Glavna knjiga"), AppRoute::ledger)
                 << to(icon::tableRows, tr3(l, "Cards & reports", "Kartelat", "Kartice"), AppRoute::cards)
                 << to(icon::history, tr3(l, "Audit log", "Auditimi", "Revizija"), AppRoute::audit)
                 << to(icon::percent, tr3(l, "VAT", "TVSH", "PDV"), AppRoute::vat)
                 << to(icon::summarize, tr3(l, "Reports", "Raportet", "Izveštaji"), AppRoute::reports)
                 << to(icon::eventAvailable, tr3(l, "Deadlines", "Afatet", "Rokovi"), AppRoute::deadlines);
  }

  QList<NavSection> menu{
      NavSection{.items = {to(icon::spaceDashboard, tr3(l, "Dashboard", "Paneli", "Panel"), AppRoute::client)}},
      client,
  };
  // The modules with an application of their own, only for a known company.
  NavSection modules{.title = tr3(l, "Modules", "Modulet", "Moduli")};
  const auto app = [&](CompanyModule module, AppIcon appIcon, QString label) {
    if (has(module)) modules.items << NavItem{.icon = appIcon, .label = std::move(label), .url = appUrl(module)};
  };
  app(M::pos, icon::pointOfSale, tr3(l, "Open the till", "Hap arkën", "Otvori kasu"));
  app(M::rest, icon::localCafe, tr3(l, "Open the venue", "Hap lokalin", "Otvori lokal"));
  app(M::agent, icon::place, tr3(l, "Open the agent app", "Hap agjentin", "Otvori agenta"));
  app(M::clinic, icon::medicalServices, tr3(l, "Open the clinic", "Hap klinikën", "Otvori kliniku"));
  if (!modules.items.isEmpty()) menu << modules;
  menu << NavSection{.items = {to(icon::settings, tr3(l, "Settings", "Cilësimet", "Podešavanja"), AppRoute::settings)},
                     .title = tr3(l, "System", "Sistemi", "Sistem")};
  return menu;
}

bool AppShell::matches(const QString& location, AppRoute route) {
  if (route == AppRoute::home) return location == QStringLiteral("/");
  const QString routePath = path(route);
  return location == routePath || location.startsWith(routePath + QLatin1Char('/'));
}

std::optional<AppRoute> AppShell::activeRoute(const QString& location, const QList<NavSection>& sections) {
  std::optional<AppRoute> best;
  qsizetype bestLength = -1;
  bool hasHome = false;
  for (const NavSection& section : sections) {
    for (const NavItem& item : section.items) {
      if (!item.route) continue;
      if (*item.route == AppRoute::home) hasHome = true;
      const qsizetype length = path(*item.route).size();
      if (matches(location, *item.route) && length > bestLength) {
        best = item.route;
        bestLength = length;
      }
    }
  }
  if (best) return best;
  if (hasHome && (location.startsWith(QStringLiteral("/klientet")) || isClientLocation(location))) return AppRoute::home;
  return std::nullopt;
}

}  // namespace vt
