/*
 * Builds the chooser of the user's companies from a sorting filter, a grid of equal tiles and the
 * page that joins the two. The constructor creates the lasting widgets once and ends with
 * refresh(), which runs again when a watched provider or the search text changes. refresh()
 * filters the list twice, without the search for the state of the whole page and with it for the
 * tiles, and then decides which widgets show. The key in shownKey_ guards the last step, in which
 * new cards go to CompanyGrid::setTiles(). The grid places them itself and derives its height from
 * its width.
 */
#include "features/companies/presentation/companies_home_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "features/auth/domain/current_user.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/presentation/applications_card.h"
#include "features/companies/presentation/company_card.h"
#include "features/companies/presentation/new_client_wizard.h"
#include "features/firm/firm_module.h"
#include "features/settings/data/firm_settings_repository.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kDashboard{0xe871};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kSearchOff{0xea76};
// Fixed, so that heightForWidth() can tell the grid's height from the number of tiles alone,
// without asking the tiles.
constexpr int kTileHeight = 112;
constexpr int kGap = 12;
// More companies than this and the page offers its search field.
constexpr int kSearchFrom = 6;

// `query` must already be lower-cased: the name is lowered here, the query is not.
bool matches(const Company& company, const QString& query) {
  return company.name.toLower().contains(query) || company.nui.contains(query);
}

}  // namespace

// Archived companies drop out before the sort, so no search finds them. The sort is stable:
// companies with equal lower-cased names keep the order they came in, and the filter after it
// keeps the sorted order.
QList<Company> companiesToShow(const QList<Company>& companies, const QString& search) {
  QList<Company> active;
  for (const Company& company : companies)
    if (!company.isArchived) active.append(company);
  // Lower-cased names compared by character code, not by the locale.
  std::stable_sort(active.begin(), active.end(),
                   [](const Company& a, const Company& b) { return a.name.toLower() < b.name.toLower(); });
  const QString query = search.trimmed().toLower();
  // A search of nothing but blanks trims to empty and keeps the whole list.
  if (query.isEmpty()) return active;
  QList<Company> shown;
  for (const Company& company : active)
    if (matches(company, query)) shown.append(company);
  return shown;
}

// ---- CompanyGrid

CompanyGrid::CompanyGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("companyGrid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Takes the widgets over by making them children of the grid. They must be new ones, since the
// first loop schedules every tile held so far for deletion.
void CompanyGrid::setTiles(const QList<QWidget*>& tiles) {
  for (QWidget* tile : tiles_) {
    tile->hide();
    // Deleted later from the event loop, so a tile whose own event handler led here is not
    // destroyed under it.
    tile->deleteLater();
  }
  tiles_ = tiles;
  for (QWidget* tile : tiles_) {
    tile->setParent(this);
    // setParent() hides a widget, so the tile has to be shown again.
    tile->show();
  }
  place();
  // The number of rows may have changed, so the enclosing layout has to ask for the height anew.
  updateGeometry();
}

void CompanyGrid::setMaxTileWidth(int width) {
  // The page calls this at each resize; an unchanged width must not start another round of layout.
  if (width == maxTileWidth_) return;
  maxTileWidth_ = width;
  place();
  updateGeometry();
}

int CompanyGrid::columnsFor(int width) const {
  // Rounds (width + gap) / (maximum + gap) up, which gives the fewest columns whose tiles stay
  // within the maximum. With a maximum of 520, a width of 1052 gives 1595 / 532 = 2 columns of
  // exactly 520, and 1053 gives 1596 / 532 = 3.
  return std::max(1, (width + kGap + maxTileWidth_ + kGap - 1) / (maxTileWidth_ + kGap));
}

int CompanyGrid::heightForWidth(int width) const {
  const int count = static_cast<int>(tiles_.size());
  if (count == 0) return 0;
  // Rounds up, so a partly filled last row counts in full. Seven tiles in three columns make 3
  // rows, which are 3 * 112 + 2 * 12 = 360 high.
  const int rows = (count + columnsFor(width) - 1) / columnsFor(width);
  return rows * kTileHeight + (rows - 1) * kGap;
}

QSize CompanyGrid::sizeHint() const { return {maxTileWidth_, heightForWidth(std::max(width(), 1))}; }

void CompanyGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CompanyGrid::place() {
  const int columns = columnsFor(width());
  // The gaps come off first and the rest is split evenly. A width of 1100 in three columns gives
  // (1100 - 24) / 3 = 358, and the 2 pixels lost in the division stay free at the right.
  const int tileWidth = std::max(0, (width() - (columns - 1) * kGap) / columns);
  for (int i = 0; i < tiles_.size(); ++i) {
    const int row = i / columns;
    const int column = i % columns;
    tiles_[i]->setGeometry(column * (tileWidth + kGap), row * (kTileHeight + kGap), tileWidth, kTileHeight);
  }
}

// ---- CompaniesHomeScreen

CompaniesHomeScreen::CompaniesHomeScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("CompaniesHomeScreen"));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  officeBoard_ = new QPushButton;
  officeBoard_->setObjectName(QStringLiteral("homeOfficeBoard"));
  officeBoard_->setIcon(kDashboard.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(officeBoard_, &QPushButton::clicked, this, [this] { router_.goNamed(routes::officeBoard); });
  newClient_ = new QPushButton;
  newClient_->setObjectName(QStringLiteral("homeNewClient"));
  newClient_->setProperty("variant", "filled");
  newClient_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.filledButtonText(); }));
  connect(newClient_, &QPushButton::clicked, this, [this] { std::ignore = showNewClientWizard(this, watcher_.container(), router_); });
  header_ = new PageHeader(QString(), QString(), {}, {officeBoard_, newClient_}, content);
  header_->setObjectName(QStringLiteral("homeHeader"));
  column->addWidget(header_);
  column->addWidget(new ApplicationsCard(container, content));

  search_ = new QLineEdit(content);
  search_->setObjectName(QStringLiteral("homeSearch"));
  search_->setFixedWidth(360);
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  column->addWidget(search_, 0, Qt::AlignLeft);

  loading_ = new SkeletonList(3, 84, content);
  column->addWidget(loading_);
  failed_ = new ErrorView(container, {}, content);
  failed_->setObjectName(QStringLiteral("homeFailed"));
  failed_->setRetry([this] { watcher_.container().invalidate(companiesStreamProvider); });
  column->addWidget(failed_);
  // Holds the place in the column while refresh() replaces the widget inside it.
  firstCompanySlot_ = new QWidget(content);
  firstCompanySlot_->setLayout(new QVBoxLayout);
  firstCompanySlot_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(firstCompanySlot_);
  noMatch_ = new EmptyState(kSearchOff, QString(), QString(), nullptr, content);
  noMatch_->setObjectName(QStringLiteral("homeNoMatch"));
  column->addWidget(noMatch_);
  grid_ = new CompanyGrid(content);
  column->addWidget(grid_);

  note_ = makeLabel(QString(), TextRole::bodySmall, content);
  note_->setObjectName(QStringLiteral("homeNote"));
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);

  setScrollingPage(this, content, 1100);
  // Has to come last, because refresh() uses the widgets created above without checking them for
  // null.
  refresh();
}

void CompaniesHomeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The larger maximum leads to fewer columns: a grid 600 wide gets one column with 800, but two
  // of 294 with 520.
  grid_->setMaxTileWidth(ResponsiveContext::isCompact(this) ? 800 : 520);
}

void CompaniesHomeScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<Company>> companies = watcher_.watch(companiesStreamProvider);
  // Counts as an office only once the provider has a value and that value is true; until then the
  // page shows the wording for a single user.
  const bool isOffice = watcher_.watch(firmIsOfficeProvider).valueOrNull() &&
                        *watcher_.watch(firmIsOfficeProvider).valueOrNull();
  const std::optional<AppUser> user = watcher_.watch(currentUserProvider);

  // A failed read without a value is the error, never "no company yet".
  const bool failed = companies.hasError() && !companies.hasValue();
  const QList<Company> all = companies.valueOrNull() ? *companies.valueOrNull() : QList<Company>{};
  // The unfiltered list decides on the subtitle, the search field and the first-company offer, so
  // typing a search does not change those.
  const QList<Company> active = companiesToShow(all, QString());
  const QList<Company> shown = companiesToShow(all, search_->text());

  header_->setTitle(companies_texts::companies.in(l10n));
  if (failed) {
    header_->setSubtitle(QString());
  } else {
    header_->setSubtitle(active.size() == 1
                             ? companies_texts::openTheCompany.in(l10n)
                             : companies_texts::companiesOpenOne.of(l10n, active.size()));
  }
  officeBoard_->setText(companies_texts::officeBoard.in(l10n));
  officeBoard_->setVisible(isOffice);
  newClient_->setText(isOffice ? companies_texts::newClient.in(l10n)
                               : companies_texts::applyForACompany.in(l10n));
  search_->setPlaceholderText(companies_texts::searchClients.in(l10n));
  // The field appears from the sixth active company on, that number included.
  search_->setVisible(active.size() >= kSearchFrom);

  // A reload that still has its earlier value does not count as waiting, so the tiles stay in view
  // meanwhile.
  const bool waiting = companies.isLoading() && !companies.hasValue();
  loading_->setVisible(waiting);
  failed_->setVisible(failed && !waiting);
  if (failed) failed_->setError(companies.error());
  // Also shown when the user has companies but all of them are archived, since `active` leaves
  // those out.
  firstCompanySlot_->setVisible(!waiting && !failed && active.isEmpty());
  noMatch_->setVisible(!waiting && !active.isEmpty() && shown.isEmpty());
  noMatch_->setTitle(companies_texts::noClientMatches.in(l10n));
  grid_->setVisible(!waiting && !shown.isEmpty());
  note_->setText(companies_texts::companiesNote.in(l10n));

  // Cards are made anew only when what they show changed, so a refresh for
  // another reason keeps the pointer's hover and the keyboard focus.
  // The user's firm: his team, or himself when he has none.
  const std::optional<QString> firm = user ? std::optional(user->teamId.value_or(user->id)) : std::nullopt;
  // The language number makes the key non-empty even without companies, so the first call always
  // differs from the empty shownKey_ and builds the content. Each company adds its whole row, so a
  // change in any stored field renews the cards.
  QString key = QString::number(static_cast<int>(l10n.appLanguage())) + firm.value_or(QString());
  for (const Company& company : shown) key += QLatin1Char('|') + QString::fromStdString(company.toRow().dump());
  if (key != shownKey_) {
    shownKey_ = key;
    QList<QWidget*> tiles;
    // The click handler copies the identifier, because `company` refers to a list that ends with
    // this call.
    for (const Company& company : shown)
      tiles.append(new CompanyCard(company, firm, l10n, [this, id = company.id] {
        router_.goNamed(routes::clientPage, {{QStringLiteral("companyId"), id}});
      }));
    grid_->setTiles(tiles);
    clearLayout(firstCompanySlot_->layout());
    firstCompanySlot_->layout()->addWidget(new FirstCompany(l10n, [this] { std::ignore = showNewClientWizard(this, watcher_.container(), router_); }));
  }
}

}  // namespace vt
