/*
 * Fills the titles of the shell's bar and the band shown while acting as a company. Each widget
 * builds its children once in its constructor and then calls refresh(), which both reads the
 * providers through the widget's Watcher and writes the results into the children. The Watcher is
 * given refresh() as its callback, so later changes take the same path as the first fill. Crumb
 * and ActingBanner also hold one value pushed in by a setter, which refreshes only when that value
 * differs. Clicks leave through the AppRouter, held by reference, so the router must outlive these
 * widgets.
 */
#include "shell/shell_titles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "features/companies/companies_module.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/settings/data/firm_settings_repository.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/value_or.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/theme_mode_controller.h"
#include "ui/app_icon.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kBusinessIcon{0xe0af};
constexpr AppIcon kChevronRight{0xe5cc};
constexpr AppIcon kLogoutIcon{0xe9ba};

// The acting band keeps the dark look's colours in both looks.
const QColor kBandFill(0x24, 0x27, 0x2B);
const QColor kBandGrey(0xA3, 0xA6, 0xA8);
const QColor kBandText(0xED, 0xED, 0xEA);
const QColor kBandGold(0xF2, 0xC2, 0x30);

// Reads through the caller's own watcher, so a change of selection reaches the caller's refresh().
// Without a selection the result is an empty string.
QString selectedCompanyName(Watcher& watcher) {
  const std::optional<Company>& company = watcher.watch(selectedCompanyProvider);
  return company ? company->name : QString();
}

// The look the shell is drawn in; watching it restyles the crumb on a switch.
const AppTheme& watchedTheme(Watcher& watcher) { return AppTheme::forMode(watcher.watch(themeModeControllerProvider)); }

// An icon drawn in `colour` of the look applied at the time.
IconView* themedIcon(AppIcon icon, int size, ThemeColour colour, QWidget* parent) {
  auto* view = new IconView(icon, size, parent);
  view->setThemeColour(std::move(colour));
  return view;
}

}  // namespace

OfficeTitle::OfficeTitle(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("officeTitle"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("officeTitleName"));
  name_->setFont(interFont(16, 700));
  row->addWidget(name_);
  // Comes last because refresh() writes to name_, which must exist by then; this first call also
  // makes the first watch of the provider.
  refresh();
}

void OfficeTitle::refresh() {
  const QString name = valueOr(watcher_.watch(firmNameProvider), QString());
  name_->setText(name.isEmpty() ? QStringLiteral("Vantorel") : name);
}

OwnerTitle::OwnerTitle(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("ownerTitle"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* icon = themedIcon(kBusinessIcon, 18, [](const AppTheme& look) { return look.colors().onSurface; }, this);
  icon->setObjectName(QStringLiteral("ownerTitleIcon"));
  row->addWidget(icon);
  name_ = new ElidedLabel(QString(), this);
  name_->setObjectName(QStringLiteral("ownerTitleName"));
  setTextStyle(name_, TextRole::titleSmall);
  row->addWidget(name_, 1);
  refresh();
}

void OwnerTitle::refresh() {
  name_->setText(selectedCompanyName(watcher_));
}

Crumb::Crumb(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("crumb"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  companies_ = new QPushButton(this);
  companies_->setObjectName(QStringLiteral("crumbCompanies"));
  companies_->setCursor(Qt::PointingHandCursor);
  companies_->setProperty("variant", QStringLiteral("text"));
  // The font is taken from the theme once, here; refresh() sets only the colour again.
  companies_->setFont(AppTheme::current().text(TextRole::bodyMedium).font);
  // `router` is a reference parameter, so the capture refers to the router object itself and stays
  // valid after the constructor returns.
  connect(companies_, &QPushButton::clicked, this, [&router] { router.goNamed(routes::companies); });
  row->addWidget(companies_);
  chevron_ = themedIcon(kChevronRight, 16, [](const AppTheme& look) { return look.colors().outline; }, this);
  chevron_->setObjectName(QStringLiteral("crumbChevron"));
  row->addWidget(chevron_);
  row->addSpacing(4);
  name_ = new ElidedLabel(QString(), this);
  name_->setObjectName(QStringLiteral("crumbCompany"));
  name_->setMaximumWidth(320);
  setTextStyle(name_, TextRole::titleSmall);
  row->addWidget(name_);
  refresh();
}

// Whether the current page belongs to a client is known to the caller alone; the selection is read
// in refresh(), and the crumb needs both to show.
void Crumb::setClient(bool isClient) {
  if (isClient == isClient_) return;
  isClient_ = isClient;
  refresh();
}

void Crumb::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QString name = selectedCompanyName(watcher_);
  // selectedCompanyName() above has already watched the selection, so the short circuit on
  // isClient_ does not lose that dependency.
  const bool shown = isClient_ && watcher_.watch(selectedCompanyProvider).has_value();
  companies_->setText(tr3(l10n, "Companies", "Kompanitë", "Firme"));
  const AppTheme& theme = watchedTheme(watcher_);
  // The style sheet holds the colour as plain text and cannot follow the theme by itself, so it is
  // rewritten here; watching the theme mode is what brings a switch of the look to this line.
  companies_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.muted().name()));
  name_->setText(name);
  // The label is as wide as its text plus 4 pixels, up to 320: a name 150 pixels wide gives 154,
  // and one of 400 gives 320, less than it needs. The text is measured anew on each refresh
  // because the fixed width would otherwise stay that of the previous name.
  name_->setFixedWidth(qMin(320, name_->fontMetrics().horizontalAdvance(name) + 4));
  // The members have different pointer types, and the casts give the list a single one. The parts
  // are hidden, not the crumb itself, whose own visibility is left to its owner.
  for (QWidget* part : {static_cast<QWidget*>(companies_), static_cast<QWidget*>(chevron_), static_cast<QWidget*>(name_)})
    part->setVisible(shown);
}

ActingBanner::ActingBanner(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("actingBanner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(0);
  actingAs_ = makeLabel(QString(), TextRole::bodySmall, this);
  actingAs_->setStyleSheet(QStringLiteral("color: %1;").arg(kBandGrey.name()));
  row->addWidget(actingAs_);
  row->addSpacing(6);
  name_ = new ElidedLabel(QString(), this);
  name_->setObjectName(QStringLiteral("actingCompanyName"));
  setTextStyle(name_, TextRole::titleSmall);
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(kBandText.name()));
  row->addWidget(name_, 0);
  row->addSpacing(12);
  pill_ = makeLabel(QString(), TextRole::labelSmall, this);
  QFont pillFont = pill_->font();
  pillFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  pill_->setFont(pillFont);
  // One arg() call fills both places marked %1, so the text and the border share the gold.
  pill_->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; border-radius: 10px; padding: 2px 8px;")
                           .arg(kBandGold.name()));
  row->addWidget(pill_);
  // This spacer has the row's only stretch, so it takes the spare width: name and pill stay
  // together on the left and the exit button is pushed to the right edge.
  row->addStretch(1);
  exit_ = new QPushButton(this);
  exit_->setObjectName(QStringLiteral("actingExit"));
  exit_->setProperty("variant", QStringLiteral("filled"));
  exit_->setCursor(Qt::PointingHandCursor);
  // A fixed colour, equal to the band's fill, so the icon keeps it when the look switches.
  exit_->setIcon(kLogoutIcon.toIcon(16, QColor(0x24, 0x27, 0x2B)));
  exit_->setIconSize(QSize(16, 16));
  exit_->setStyleSheet(QStringLiteral("min-height: 30px; padding: 0 12px;"));
  connect(exit_, &QPushButton::clicked, this, [this] { exit(); });
  row->addWidget(exit_);
  refresh();
}

void ActingBanner::setCompanyId(const QString& companyId) {
  if (companyId == companyId_) return;
  companyId_ = companyId;
  refresh();
}

void ActingBanner::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  actingAs_->setText(tr3(l10n, "Acting as", "Po veproni si", "Radite kao"));
  pill_->setText(tr3(l10n, "ACCOUNTANT ACCESS", "QASJE KONTABILISTI", "PRISTUP RAČUNOVOĐE"));
  exit_->setText(tr3(l10n, "Exit", "Dil", "Izađi"));
  QString name;
  // The first company with the identifier gives the name. While the list has not arrived, or holds
  // no such company, the name stays empty; the watch runs this again when the list changes.
  for (const Company& company : valueOr(watcher_.watch(companiesStreamProvider), QList<Company>())) {
    if (company.id == companyId_) {
      name = company.name;
      break;
    }
  }
  name_->setText(name);
  // A maximum, unlike the crumb's fixed width, leaves the layout free to make a long name narrower
  // than its text.
  name_->setMaximumWidth(name_->fontMetrics().horizontalAdvance(name) + 4);
}

void ActingBanner::exit() {
  // The identifier is kept: leaving ends the banner's reason to exist.
  const QString companyId = companyId_;
  // Acting ends before the route changes, so the client page opens with that state already
  // cleared. The local copy is used below because listeners to this state may have changed
  // companyId_ meanwhile.
  watcher_.container().notifier(actingAsCompanyProvider).leave();
  router_.goNamed(routes::clientPage, {{QStringLiteral("companyId"), companyId}});
}

// The painter is a temporary that ends with the statement, before the event handler returns, as Qt
// requires.
void ActingBanner::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kBandFill); }

}  // namespace vt
