/*
 * Registers the invoice pages, the menu entries and the client tabs with the registry passed in.
 * One route builder serves sales and purchases alike: the InvoiceKind is captured in each page
 * builder, so the same three screens stand under both route trees. Pages are built later from the
 * PageContext of the navigation, which supplies the container, the router and the parameters read
 * from the address.
 */
#include "features/invoices/invoices_module.h"

#include "features/invoices/domain/invoice_kind.h"
#include "features/invoices/invoices_texts.h"
#include "features/invoices/presentation/detail/invoice_detail_screen.h"
#include "features/invoices/presentation/editor/invoice_editor_screen.h"
#include "features/invoices/presentation/lists/invoices_screen.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"

namespace vt {
namespace {

using M = CompanyModule;

constexpr AppIcon kReceiptLong{0xef6e};
constexpr AppIcon kShoppingBag{0xf1cc};

// The name must match the ":invoiceId" segment of the detail paths; the edit route lies below that
// segment and reads the same parameter.
QString invoiceIdOf(const PageContext& page) { return page.match.param(QStringLiteral("invoiceId")); }

// A new invoice gets an empty id, an edit the id from the path. The query counts only for a new
// one: "/sales/new?proforma=1" gives true, while another value, or the same query on an edit,
// gives false.
PageBuilder editorScreen(InvoiceKind kind, bool isNew) {
  return [kind, isNew](const PageContext& page) -> QWidget* {
    const bool proforma = isNew && page.match.query(QStringLiteral("proforma")) == QStringLiteral("1");
    return new InvoiceEditorScreen(page.container, page.router, kind, isNew ? QString() : invoiceIdOf(page), proforma);
  };
}

// The list, new, detail and edit routes of one kind of invoice.
RouteDef invoiceRoutes(const RouteName& list, const RouteName& created, const RouteName& detail, InvoiceKind kind) {
  // This route has no RouteName constant. Its name is the detail name plus "Edit", as in
  // "saleDetailEdit", and the detail screen builds the same string to come here, so the suffix has
  // to change in both places.
  RouteDef edit{.path = QStringLiteral("edit"),
                .name = detail.nameText() + QStringLiteral("Edit"),
                .build = editorScreen(kind, false)};
  return routeOf(list,
                 [kind](const PageContext& page) { return new InvoicesScreen(page.container, page.router, kind); },
                 {.clientPage = true},
                 {
                     routeOf(created, editorScreen(kind, true)),
                     routeOf(detail,
                             [kind](const PageContext& page) {
                               return new InvoiceDetailScreen(page.container, page.router, kind, invoiceIdOf(page));
                             },
                             {}, {edit}),
                 });
}

}  // namespace

void addInvoicesModule(ModuleRegistry& app) {
  app.addShellRoute(invoiceRoutes(routes::sales, routes::saleNew, routes::saleDetail, InvoiceKind::sale));
  app.addShellRoute(
      invoiceRoutes(routes::purchases, routes::purchaseNew, routes::purchaseDetail, InvoiceKind::purchase));

  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 10,
                    .icon = kReceiptLong,
                    .label = invoices_texts::salesInvoices,
                    .route = routes::sales,
                    .inBottomBar = true});
  app.add(MenuEntry{.section = MenuSection::companyClient,
                    .order = 20,
                    .icon = kShoppingBag,
                    .label = invoices_texts::purchases,
                    .route = routes::purchases,
                    .shown =
                        [](const MenuContext& context) {
                          // The same four modules stand in the purchases tab below; change both
                          // together, or the menu and the tab will disagree.
                          return context.hasAny({M::accounting, M::pos, M::rest, M::agent});
                        },
                    .inBottomBar = true});

  // The badge wraps the count in an optional that is always filled, so zero is passed on as 0 and
  // not as "no badge".
  app.add(ClientTabEntry{.group = ClientTabGroup::purchases,
                         .order = 70,
                         .icon = kShoppingBag,
                         .label = invoices_texts::purchasesTab,
                         .path = QStringLiteral("/purchases"),
                         .modules = {M::accounting, M::pos, M::rest, M::agent},
                         .target = toRoute(routes::purchases),
                         .badge = [](const ClientTabCounts& counts) { return std::optional<int>(counts.purchases); }});
  app.add(ClientTabEntry{.group = ClientTabGroup::sales,
                         .order = 80,
                         .icon = kReceiptLong,
                         .label = invoices_texts::salesInvoicesTab,
                         .path = QStringLiteral("/sales"),
                         .target = toRoute(routes::sales),
                         .badge = [](const ClientTabCounts& counts) { return std::optional<int>(counts.sales); }});
}

}  // namespace vt
