/*
 * Lays out a client company's pages: header, menu and current page, or an empty state in their
 * place. Two inputs meet in refresh(): the company named by the location, set through showPage(),
 * and the selected company, watched from the shared state. A named company is looked up in the
 * list and made the selected one, after which the selection leads. refresh() then decides between
 * the compact bar, the icon menu and the full menu. The drawer at the end shows the same tabs but
 * follows the selection alone.
 */
#include "features/workspace/presentation/client_frame.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "features/companies/companies_module.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/workspace/presentation/client_header.h"
#include "features/workspace/presentation/client_tab_counts.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/preferences/rail_state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "ui/empty_state.h"

namespace vt {
namespace {

constexpr AppIcon kBusiness{0xe0af};
constexpr AppIcon kMenu{0xe5d2};
constexpr AppIcon kExpand{0xe5cf};

// The compact bar: a menu icon, the active tab's title and an expand icon on
// a rounded surface.
class MenuBar : public QAbstractButton {
 public:
  explicit MenuBar(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("clientMenuBar"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
  }
  QSize sizeHint() const override { return {300, 44}; }

 protected:
  // QAbstractButton draws nothing itself, so surface, icons and title are all painted here.
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    const ColorScheme& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(colors.surfaceContainerLow);
    // A 1 pixel pen is centred on its path, so the rectangle is drawn in by half a pixel. At 300
    // by 44 the path runs from 0.5 to 299.5 and the outline is not cut off at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    kMenu.paint(painter, QRectF(12, 0, 20, height()), 20, colors.onSurfaceVariant);
    kExpand.paint(painter, QRectF(width() - 32, 0, 20, height()), 20, colors.onSurfaceVariant);
    QFont font = theme.text(TextRole::titleSmall).font;
    painter.setFont(font);
    painter.setPen(colors.onSurface);
    // Leaves 44 at either side: 12 margin, 20 icon and 12 gap. At a width of 300 the title gets
    // 212, and longer text is elided.
    const QRect area(44, 0, width() - 88, height());
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, area.width()));
  }
};

// Watches the counts through the caller's watcher, so a changed count refreshes that caller. The
// frame and the drawer both go through here and thus show the same tabs.
QList<ClientTab> tabsOf(const QList<ClientTabEntry>& entries, Watcher& watcher, const Company& company,
                        const AppL10n& l10n) {
  return clientTabs(entries, l10n, company, watcher.watch(clientTabCountsProvider(company.id)));
}

}  // namespace

// The first active tab wins, so the order of the tabs matters if several match. Group "A" with
// label "B" gives "A · B"; a tab without a group gives its label alone.
QString ClientFrame::menuBarTitle(const QList<ClientTab>& tabs, const QString& location, const AppL10n& l10n) {
  for (const ClientTab& tab : tabs) {
    if (!tab.isActive(location)) continue;
    return tab.group.isEmpty() ? tab.label : tab.group + QStringLiteral(" · ") + tab.label;
  }
  return workspace_texts::clientMenu.in(l10n);
}

ClientFrame::ClientFrame(ProviderContainer& container, AppRouter& router,
                         std::shared_ptr<const QList<ClientTabEntry>> tabs, ClientMenuHooks hooks, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      tabs_(std::move(tabs)),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("ClientFrame"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // refresh() finds this button again by its object name to set the text, so the name must be the
  // same in both places.
  auto* companies = new QPushButton;
  companies->setObjectName(QStringLiteral("clientFrameCompanies"));
  companies->setProperty("variant", "filled");
  connect(companies, &QPushButton::clicked, this, [this] { router_.goNamed(routes::companies); });
  empty_ = new EmptyState(kBusiness, QString(), QString(), companies, this);
  empty_->setObjectName(QStringLiteral("clientFrameEmpty"));
  root->addWidget(empty_, 1);

  body_ = new QWidget(this);
  auto* row = new QHBoxLayout(body_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Both menus are built once and kept; refresh() switches between them by visibility, which
  // preserves their state when the window changes size.
  menu_ = new ClientMenu(router, hooks_, false, body_);
  iconMenu_ = new ClientIconMenu(router, hooks_, body_);
  divider_ = new QFrame(body_);
  divider_->setFrameShape(QFrame::VLine);
  divider_->setObjectName(QStringLiteral("clientFrameDivider"));
  row->addWidget(menu_);
  row->addWidget(iconMenu_);
  row->addWidget(divider_);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QVBoxLayout;
  top->setContentsMargins(16, 12, 16, 8);
  top->setSpacing(8);
  header_ = new ClientHeader(container, router, body_);
  top->addWidget(header_);
  menuBar_ = new MenuBar(body_);
  connect(menuBar_, &QAbstractButton::clicked, this, [this] {
    // The hooks are optional, so without a drawer to open the click does nothing.
    if (hooks_.openDrawer) hooks_.openDrawer();
  });
  top->addWidget(menuBar_);
  column->addLayout(top);
  pageArea_ = new QVBoxLayout;
  pageArea_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(pageArea_, 1);
  row->addLayout(column, 1);
  root->addWidget(body_, 1);

  compact_ = ResponsiveContext::isCompact(this);
  refresh();
}

// Replaces the page and starts over with the company the new location names. The page may be null,
// which leaves the area empty.
void ClientFrame::showPage(QWidget* page, const QString& location) {
  if (page_) {
    // Deletion waits for the event loop, so the old page is taken out of the layout and hidden
    // now; otherwise both pages would share the area until then.
    pageArea_->removeWidget(page_);
    page_->hide();
    // Later: the old page may be the sender of the click that navigated.
    page_->deleteLater();
  }
  page_ = page;
  location_ = location;
  const std::optional<RouteMatch> match = router_.routes().match(location);
  named_ = match ? match->param(QStringLiteral("companyId")) : QString();
  // Each navigation lets its company be selected anew, even if the user had chosen another one
  // since the last.
  namedSelected_ = false;
  if (page_) {
    page_->setParent(body_);
    pageArea_->addWidget(page_, 1);
    page_->show();
  }
  refresh();
}

void ClientFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = ResponsiveContext::isCompact(this);
  // Acts just when the window crosses the compact limit; a refresh for every step of a resize
  // would rebuild the content needlessly.
  if (compact != compact_) {
    compact_ = compact;
    refresh();
  }
}

void ClientFrame::refresh() {
  // All four are watched ahead of the early returns below, so a change in one of them brings the
  // frame back here even while it shows nothing.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<QList<Company>> listed = watcher_.watch(companiesStreamProvider);
  const bool collapsed = watcher_.watch(railCollapsedProvider);
  compact_ = ResponsiveContext::isCompact(this);

  // The company the location names is the one worked on: it is selected
  // once, as soon as the list shows it (later, since selecting refreshes this
  // frame); a later choice elsewhere is followed.
  bool missing = false;
  // The named company is already the selected one, so there is nothing to select and later choices
  // are followed.
  if (company && company->id == named_) namedSelected_ = true;
  if (!named_.isEmpty() && !namedSelected_) {
    const QList<Company>* companies = listed.valueOrNull();
    // Drops the selected company while another is named, so its header and tabs do not appear
    // around a page that belongs to the named one.
    company.reset();
    // A list that is loading again may lack a company just added, so "not found" is concluded from
    // a finished list.
    if (companies && !listed.isLoading()) {
      for (const Company& each : *companies)
        if (each.id == named_) company = each;
      missing = !company;
    }
    if (company) {
      // Set now and not in the timer, so that a refresh in between does not queue a second
      // selection.
      namedSelected_ = true;
      QTimer::singleShot(0, this, [this, id = named_] {
        // If the user moves from company A to B before the timer fires, named_ is B by then and
        // A's late selection is dropped. Passing this as context cancels the timer if the frame is
        // destroyed.
        if (named_ == id) std::ignore = watcher_.container().notifier(selectedCompanyIdProvider).select(id);
      });
    } else if (!missing) {
      // The list is still loading.
      empty_->setVisible(false);
      body_->setVisible(false);
      return;
    }
  }

  empty_->setVisible(!company);
  body_->setVisible(company.has_value());
  if (!company) {
    // Two reasons lead here: the location names a company that is not listed, or no company is
    // selected at all.
    empty_->setTitle((missing ? workspace_texts::noSuchCompany : companies_texts::noCompanyYet).in(l10n));
    empty_->setMessage((missing ? companies_texts::noSuchCompanyHint : companies_texts::addFirstCompany).in(l10n));
    if (auto* button = empty_->findChild<QPushButton*>(QStringLiteral("clientFrameCompanies")))
      button->setText(companies_texts::companies.in(l10n));
    return;
  }

  const QList<ClientTab> tabs = tabsOf(*tabs_, watcher_, *company, l10n);
  header_->setContent(*company, compact_, l10n);
  menuBar_->setVisible(compact_);
  menuBar_->setText(menuBarTitle(tabs, location_, l10n));
  // Exactly one of three is shown: the bar when compact, the icon menu when wide with the rail
  // collapsed, the full menu otherwise.
  menu_->setVisible(!compact_ && !collapsed);
  iconMenu_->setVisible(!compact_ && collapsed);
  divider_->setVisible(!compact_);
  // A hidden menu is not filled. That is enough, because a change of width class or rail state
  // comes through refresh() and fills the menu it makes visible.
  if (!compact_ && !collapsed) menu_->setContent(tabs, location_, *company, l10n);
  if (!compact_ && collapsed) iconMenu_->setContent(tabs, location_, company->id, l10n);
}

// ---- ClientMenuDrawer

ClientMenuDrawer::ClientMenuDrawer(ProviderContainer& container, AppRouter& router,
                                   std::shared_ptr<const QList<ClientTabEntry>> tabs, ClientMenuHooks hooks,
                                   const QString& location, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), tabs_(std::move(tabs)), location_(location) {
  setObjectName(QStringLiteral("ClientMenuDrawer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The flag is true here and false for the menu inside the frame; it tells the two uses of
  // ClientMenu apart.
  menu_ = new ClientMenu(router, std::move(hooks), true, this);
  layout->addWidget(menu_);
  refresh();
}

// Needed when the drawer stays while the page changes, as the active tab is worked out from the
// stored location.
void ClientMenuDrawer::setLocation(const QString& location) {
  location_ = location;
  refresh();
}

// Looks at the selected company and not at the one the location names; it catches up through the
// watcher once the frame has made its selection.
void ClientMenuDrawer::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  menu_->setVisible(company.has_value());
  if (company) menu_->setContent(tabsOf(*tabs_, watcher_, *company, l10n), location_, *company, l10n);
}

}  // namespace vt
