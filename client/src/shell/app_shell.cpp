/*
 * Builds the frame's widgets for both the wide and the compact layout once, then shows, hides and
 * refills them as the situation changes. refresh() is the centre: it reads the watched providers,
 * the location and the window's width, derives the mode flags from them and applies those to the
 * parts. showPage() stores the page and its location, lets refresh() derive the flags and only
 * then calls placePage(), which depends on them. A provider change leads back to refresh(), as
 * does a resize that crosses the compact limit. The launcher lies outside the layouts, so
 * placeLauncher() positions it by hand.
 */
#include "shell/app_shell.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "features/companies/companies_module.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/selected_company.h"
#include "navigation/app_router.h"
#include "navigation/module_registry.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "shell/account_menu.h"
#include "shell/client_search.h"
#include "shell/deadline_bell.h"
#include "shell/shell_compact.h"
#include "shell/shell_rail.h"
#include "shell/shell_titles.h"
#include "ui/language_menu.h"

namespace vt {
namespace {

constexpr int kWideBarHeight = 60;
constexpr int kCompactBarHeight = 56;

// The top bar: the lowest surface container on wide windows, the page's
// surface as the compact app bar.
class TopBar : public QWidget {
 public:
  using QWidget::QWidget;
  // paintEvent() picks its colour by this flag, so a change needs a repaint as well as the new
  // height.
  void setCompact(bool compact) {
    compact_ = compact;
    setFixedHeight(compact ? kCompactBarHeight : kWideBarHeight);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ColorScheme& colors = AppTheme::of(this).colors();
    QPainter(this).fillRect(rect(), compact_ ? colors.surface : colors.surfaceContainerLowest);
  }

 private:
  bool compact_ = false;
};

QFrame* divider(QFrame::Shape shape, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(shape);
  if (shape == QFrame::VLine) line->setFixedWidth(1);
  line->setStyleSheet(QStringLiteral("border: none; min-height: 0; max-height: 16777215;"));
  return line;
}

}  // namespace

// Creates the parts from left to right and top to bottom, with none of them yet fitted to a mode.
// refresh() dereferences nearly all of them without a null check, so it may run only at the end,
// and a new part that it touches must be created before that call.
AppShell::AppShell(ProviderContainer& container, AppRouter& router, std::shared_ptr<const ModuleRegistry> modules,
                   QWidget* parent)
    : ShellFrame(parent), watcher_(container, [this] { refresh(); }), router_(router), modules_(std::move(modules)) {
  const ShellParts& parts = modules_->shellParts();
  setObjectName(QStringLiteral("appShell"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  rail_ = new Rail(container, router, modules_, false, {}, this);
  row->addWidget(rail_);
  railDivider_ = divider(QFrame::VLine, this);
  row->addWidget(railDivider_);

  auto* main = new QWidget(this);
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  row->addWidget(main, 1);

  auto* bar = new TopBar(main);
  bar_ = bar;
  bar_->setObjectName(QStringLiteral("shellTopBar"));
  barRow_ = new QHBoxLayout(bar_);
  barRow_->setSpacing(8);
  officeTitle_ = new OfficeTitle(container, bar_);
  crumb_ = new Crumb(container, router, bar_);
  ownerTitle_ = new OwnerTitle(container, bar_);
  bell_ = new DeadlineBell(container, router, parts.upcomingDeadlines, bar_);
  search_ = new ClientSearchField(container, router, bar_);
  language_ = new LanguageMenu(container, bar_);
  account_ = new AccountMenu(container, router, parts.signOut, bar_);
  barRow_->addWidget(officeTitle_);
  barRow_->addWidget(crumb_);
  barRow_->addWidget(ownerTitle_, 0);
  barRow_->addStretch(1);
  // The tools have different types; the casts give the braced list one common element type to loop
  // over.
  for (QWidget* tool : {static_cast<QWidget*>(bell_), static_cast<QWidget*>(search_),
                        static_cast<QWidget*>(language_), static_cast<QWidget*>(account_)})
    barRow_->addWidget(tool, 0, Qt::AlignVCenter);
  column->addWidget(bar_);
  barDivider_ = divider(QFrame::HLine, main);
  column->addWidget(barDivider_);

  pageHost_ = new QWidget(main);
  pageHost_->setObjectName(QStringLiteral("shell-page"));
  pageColumn_ = new QVBoxLayout(pageHost_);
  pageColumn_->setContentsMargins(0, 0, 0, 0);
  pageColumn_->setSpacing(0);
  // The banner is the first item of the page column. placePage() appends the page's widget after
  // it, so the banner stays on top without any index to keep.
  actingBanner_ = new ActingBanner(container, router, pageHost_);
  actingBanner_->hide();
  pageColumn_->addWidget(actingBanner_);
  column->addWidget(pageHost_, 1);

  bottomBar_ = new shell::BottomBar([this](const NavItem& item) { item.open(router_); }, [this] { openDrawer(); }, main);
  column->addWidget(bottomBar_);

  drawer_ = new shell::Drawer(this);

  // Both forms are made at once and live side by side as children of the page area, not in its
  // layout. Without a launcher both pointers stay null, which placeLauncher() skips, and no event
  // filter is needed.
  if (parts.launcher) {
    launcherWide_ = parts.launcher(container, router, true, pageHost_);
    launcherCompact_ = parts.launcher(container, router, false, pageHost_);
    // The launcher keeps to the page area's corner as the area changes.
    pageHost_->installEventFilter(this);
  }

  // On macOS Qt::CTRL is the Command key and Qt::META the Control key, so the pair covers both
  // habits there. The shortcuts are kept in a list because refresh() turns them off in the compact
  // layout.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::META | Qt::Key_K)}) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { showClientSearch(*this, watcher_.container(), router_); });
    searchShortcuts_ << shortcut;
  }

  for (const auto& start : parts.whileShown) start(container, this);
  refresh();
}

AppShell::~AppShell() = default;

// Swaps the old page for the new one. `pageContent_` must be null before placePage() runs, as that
// method returns early when something is already placed.
void AppShell::showPage(QWidget* page, const RouteMatch& match) {
  if (pageContent_) {
    pageColumn_->removeWidget(pageContent_);
    pageContent_->hide();
    // Later: the old page may be the sender of the click that navigated.
    pageContent_->deleteLater();
    pageContent_ = nullptr;
  }
  page_ = page;
  location_ = match.matchedLocation;
  if (drawer_->isVisible()) closeDrawer();
  // Derives `isClient_` from the location stored above; placePage() reads it to choose between the
  // bare page and the client frame.
  refresh();
  placePage();
}

// Does nothing without a page, which also covers a page deleted meanwhile, since `page_` is a
// QPointer that then turns null.
void AppShell::placePage() {
  if (!page_ || pageContent_) return;
  // The client frame shows a client's pages in office mode.
  const ShellParts& parts = modules_->shellParts();
  // The page is handed to the client frame, and the frame goes into the column in its place.
  // `pageContent_` holds whichever of the two was placed, while page() still answers with the page
  // itself.
  pageContent_ = isClient_ && parts.clientFrame ? parts.clientFrame(watcher_.container(), router_, hooks(), location_, page_)
                                                : page_.data();
  pageColumn_->addWidget(pageContent_, 1);
  pageContent_->show();
  placeLauncher();
}

void AppShell::resizeEvent(QResizeEvent* event) {
  ShellFrame::resizeEvent(event);
  // A full refresh is needed only when the width crosses the compact limit; other resizes just
  // move the launcher.
  if (ResponsiveContext::isCompact(this) != compact_) refresh();
  placeLauncher();
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
  // The page area also changes size without a resize of the shell, for example when the side menu
  // or the bottom bar appears. The event is only observed here and goes on to the base class.
  if (watched == pageHost_ && event->type() == QEvent::Resize) placeLauncher();
  return ShellFrame::eventFilter(watched, event);
}

// Called after anything that may change the page area, the layout or the stacking order.
void AppShell::placeLauncher() {
  // 24 pixels from the page area's right and bottom edges (16 compact),
  // above the page; each form keeps its own wish to be shown.
  for (QWidget* launcher : {launcherWide_, launcherCompact_}) {
    if (!launcher) continue;
    // True for the form that belongs to the current layout: for the wide launcher in a wide window
    // both sides are false, so they are equal. The other form is moved far outside instead of
    // hidden, which leaves its own visibility untouched.
    const bool mine = (launcher == launcherCompact_) == compact_;
    launcher->setProperty("shellHidden", !mine);
    if (!mine) {
      launcher->move(-10000, -10000);
      continue;
    }
    const int margin = compact_ ? 16 : 24;
    launcher->adjustSize();
    // The size is settled before the position, which is counted back from the right and bottom
    // edges. In a compact area of 400 by 600 a launcher of 56 by 56 lands at 400 - 56 - 16 = 328
    // and 600 - 56 - 16 = 528.
    const QSize size = launcher->sizeHint().expandedTo(launcher->minimumSize());
    launcher->resize(size);
    launcher->move(pageHost_->width() - size.width() - margin, pageHost_->height() - size.height() - margin);
    launcher->raise();
  }
}

// Derives the whole state again and applies it to every mode, so it can be called at any time
// after construction and in any number. The flags come first because the visibility rules below
// combine them.
void AppShell::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<QString> ownerCompanyId = watcher_.watch(ownerCompanyIdProvider);
  actingAs_ = watcher_.watch(actingAsCompanyProvider);
  ownerLayout_ = ownerCompanyId.has_value();
  // Outside owner mode the company is left empty even when one is selected, and `isRentacar_` is
  // then false as well.
  company_ = ownerLayout_ ? watcher_.watch(selectedCompanyProvider) : std::nullopt;
  isRentacar_ = company_ && company_->isRentACar();
  isClient_ = !ownerLayout_ && router_.routes().isClientLocation(location_);
  compact_ = ResponsiveContext::isCompact(this);

  // An owner works in his own company, an acting office user in the acting one.
  if (ownerCompanyId && watcher_.watch(selectedCompanyIdProvider) != ownerCompanyId)
    selectOwnerCompanyLater(*ownerCompanyId);

  actingBanner_->setVisible(actingAs_.has_value());
  if (actingAs_) actingBanner_->setCompanyId(*actingAs_);

  rail_->setContext({.location = location_, .company = company_, .isRentacar = isRentacar_, .ownerLayout = ownerLayout_});
  rail_->setVisible(!compact_ && !isClient_);
  railDivider_->setVisible(rail_->isVisible());

  static_cast<TopBar*>(bar_)->setCompact(compact_);
  barRow_->setContentsMargins(compact_ ? 16 : 24, 0, compact_ ? 6 : 16, 0);
  officeTitle_->setVisible(compact_ && !ownerLayout_);
  crumb_->setVisible(!compact_ && !ownerLayout_);
  crumb_->setClient(isClient_);
  ownerTitle_->setVisible(ownerLayout_);
  bell_->setVisible(!compact_);
  search_->setVisible(!compact_ && !ownerLayout_);
  language_->setVisible(!compact_);
  barDivider_->setVisible(!compact_);
  for (QShortcut* shortcut : searchShortcuts_) shortcut->setEnabled(!compact_);

  bottomBar_->setVisible(compact_);
  placeLauncher();
  if (compact_) {
    const QList<NavItem> entries = bottomEntries(l10n);
    // One past the last index stands for "no entry": with four entries it is 4. The first match in
    // menu order wins.
    int selected = static_cast<int>(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
      if (entries[i].route && matches(location_, *entries[i].route)) {
        selected = i;
        break;
      }
    }
    // A client's page that matches no entry of its own is shown under the home entry, if the bar
    // has one.
    if (selected == entries.size() && isClient_) {
      for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].route == routes::home) {
          selected = i;
          break;
        }
      }
    }
    bottomBar_->setEntries(entries, selected, tr3(l10n, "Menu", "Menyja", "Meni"));
  } else if (drawer_->isVisible()) {
    // The drawer belongs to the compact layout, so one left open is closed when the window grows
    // wide.
    closeDrawer();
  }
}

// Takes the marked entries in menu order and keeps the first four; a fifth is dropped, and fewer
// than four are returned as they are.
QList<NavItem> AppShell::bottomEntries(const AppL10n& l10n) const {
  const QList<NavSection> menu = ownerLayout_ ? ownerSections(*modules_, l10n, company_, isRentacar_)
                                              : sections(*modules_, l10n, false, false);
  QList<NavItem> entries;
  for (const NavSection& section : menu) {
    for (const NavItem& item : section.items)
      if (item.inBottomBar) entries << item;
  }
  return entries.mid(0, 4);
}

// refresh() may ask for this several times before the timer fires; `selecting_` lets just one
// request wait. With `this` as the timer's context, nothing runs once the shell is gone.
void AppShell::selectOwnerCompanyLater(const QString& companyId) {
  if (selecting_) return;
  selecting_ = true;
  // After the frame is drawn: selecting changes what the frame itself shows.
  QTimer::singleShot(0, this, [this, companyId] {
    // Cleared before the selection, so that a refresh set off by it can ask again if needed.
    selecting_ = false;
    watcher_.container().notifier(selectedCompanyIdProvider).select(companyId);
  });
}

// A client's menu is built anew on each opening, for the current location. The ordinary menu is
// reused as long as the drawer still holds a Rail, and made again after a client's menu took its
// place.
void AppShell::openDrawer() {
  const ShellParts& parts = modules_->shellParts();
  if (isClient_ && parts.clientMenuDrawer) {
    drawer_->setContent(parts.clientMenuDrawer(watcher_.container(), router_, hooks(), location_));
  } else if (!dynamic_cast<Rail*>(drawer_->content())) {
    drawer_->setContent(new Rail(watcher_.container(), router_, modules_, true, [this] { closeDrawer(); }));
  }
  // refresh() updates just the side menu's Rail, so the drawer's one gets its context here, right
  // before it is shown.
  if (auto* rail = dynamic_cast<Rail*>(drawer_->content()))
    rail->setContext({.location = location_, .company = company_, .isRentacar = isRentacar_, .ownerLayout = ownerLayout_});
  drawer_->open();
}

void AppShell::closeDrawer() { drawer_->close(); }

// The callbacks capture the shell itself and may be called only while it exists. The search's
// future is dropped on purpose, as nobody waits for its end.
ShellHooks AppShell::hooks() {
  return {
      .openDrawer = [this] { openDrawer(); },
      .closeDrawer = [this] { closeDrawer(); },
      .openClientSearch = [this] { std::ignore = showClientSearch(*this, watcher_.container(), router_); },
  };
}

bool AppShell::isDrawerOpen() const { return drawer_->isVisible(); }

}  // namespace vt
