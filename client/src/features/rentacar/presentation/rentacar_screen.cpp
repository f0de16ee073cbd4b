/*
 * Builds the rent-a-car desk as one scrolling column: a header with three action buttons, a row of
 * tab chips, the chosen tab's page and a law card at the foot. The constructor creates these parts
 * once, most of them without text, and refresh() then writes every label in the current language.
 * The watcher runs refresh() again when the localisation it watches changes, which relabels the
 * frame but leaves the tab page alone. Choosing a chip leads to showTab(), which empties the body
 * layout and puts a new page in it.
 */
#include "features/rentacar/presentation/rentacar_screen.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/rentacar/presentation/contracts_list.h"
#include "features/rentacar/presentation/rent_calendar.h"
#include "features/rentacar/presentation/rent_customers_page.h"
#include "features/rentacar/presentation/rent_dashboard.h"
#include "features/rentacar/presentation/rent_law_card.h"
#include "features/rentacar/presentation/rent_reports_page.h"
#include "features/rentacar/presentation/rent_settings_page.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/vehicle_dialogs.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/clear_layout.h"
#include "ui/filter_chips.h"
#include "ui/page_body.h"
#include "ui/page_header.h"

namespace vt {

namespace texts = rentacar_texts;

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kCalendar{0xe935};
constexpr AppIcon kKey{0xe73c};

// The archive case breaks out to the return below the switch, so each path returns a label. With
// no default case, compilers can warn when a new RentTab has no label here.
const InlineText& labelOf(RentTab tab) {
  switch (tab) {
    case RentTab::dashboard:
      return texts::tabDashboard;
    case RentTab::calendar:
      return texts::tabCalendar;
    case RentTab::fleet:
      return texts::tabFleet;
    case RentTab::contracts:
      return texts::tabContracts;
    case RentTab::customers:
      return texts::tabCustomers;
    case RentTab::reports:
      return texts::tabReports;
    case RentTab::settings:
      return texts::tabSettings;
    case RentTab::archive:
      break;
  }
  return texts::tabArchive;
}

// Sets the order of the chips. The constructor and refresh() both match chips to tabs by index in
// this array, so it must list a tab for each chip.
constexpr RentTab kTabs[] = {RentTab::dashboard, RentTab::calendar, RentTab::fleet,    RentTab::contracts,
                             RentTab::customers, RentTab::reports,  RentTab::settings, RentTab::archive};

}  // namespace

RentACarScreen::RentACarScreen(ProviderContainer& container, AppRouter&, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("RentACarScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  newVehicle_ = new QPushButton;
  newVehicle_->setObjectName(QStringLiteral("rentNewVehicle"));
  newVehicle_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  connect(newVehicle_, &QPushButton::clicked, this, [this] { showVehicleEditor(this, watcher_.container()); });
  reserve_ = new QPushButton;
  reserve_->setObjectName(QStringLiteral("rentReserve"));
  reserve_->setIcon(kCalendar.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  // Reserving and renting out open the same editor; only the reserve flag differs, and the rentOut
  // button leaves the options at their defaults.
  connect(reserve_, &QPushButton::clicked, this,
          [this] { showRentalEditor(this, watcher_.container(), {.reserve = true}); });
  rentOut_ = new QPushButton;
  rentOut_->setObjectName(QStringLiteral("rentOut"));
  rentOut_->setProperty("variant", "filled");
  rentOut_->setIcon(kKey.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
  connect(rentOut_, &QPushButton::clicked, this, [this] { showRentalEditor(this, watcher_.container()); });
  header_ = new PageHeader(texts::rentACar.in(*container.read(appL10nProvider)), QString(), {}, {newVehicle_, reserve_, rentOut_},
                           content);
  column->addWidget(header_);

  QList<std::pair<RentTab, QString>> options;
  // The labels stay empty here because refresh() fills them in, at first and on later language
  // changes.
  for (const RentTab tab : kTabs) options.append({tab, QString()});
  chips_ = new FilterChips<RentTab>(options, tab_, [this](const RentTab& tab) { showTab(tab); }, content);
  chips_->setObjectName(QStringLiteral("rentTabs"));
  // Each tab's chip is named after its tab ("rentTab:contracts").
  constexpr const char* kTabNames[] = {"dashboard", "calendar", "fleet",    "contracts",
                                       "customers", "reports",  "settings", "archive"};
  // The name is looked up by the tab's enum value, not by i, so kTabNames must follow the order of
  // RentTab. For i = 3, kTabs[3] is contracts, whose value is 3, which gives "rentTab:contracts".
  // A new enum value needs an entry in both arrays.
  for (int i = 0; i < chips_->chips().size(); ++i)
    chips_->chips()[i]->setObjectName(QStringLiteral("rentTab:") +
                                      QLatin1String(kTabNames[static_cast<int>(kTabs[i])]));
  column->addWidget(chips_);
  // Holds the current tab's page. Its stretch of 1 hands it the spare height, which keeps the law
  // card at the bottom.
  body_ = new QVBoxLayout;
  column->addLayout(body_, 1);
  law_ = new RentLawCard(*container.read(appL10nProvider), content);
  column->addWidget(law_);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(new PageBody(content, 1180));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  // Both calls need header_, chips_, body_ and law_ to be set. The second is needed although tab_
  // already says dashboard, because nothing has built a page yet.
  refresh();
  showTab(RentTab::dashboard);
}

void RentACarScreen::showTab(RentTab tab) {
  tab_ = tab;
  chips_->setSelected(tab);
  // Clearing comes before adding, otherwise the new page would stand below the old one. There is
  // no early return for the current tab, so asking for it again rebuilds it too.
  clearLayout(body_);
  ProviderContainer& container = watcher_.container();
  switch (tab) {
    case RentTab::dashboard:
      body_->addWidget(new RentDashboard(container, [this] { showTab(RentTab::calendar); }));
      return;
    case RentTab::calendar:
      body_->addWidget(new RentCalendar(container));
      return;
    case RentTab::fleet:
      body_->addWidget(new FleetBoard(container));
      return;
    case RentTab::contracts:
      body_->addWidget(new ContractsList(container));
      return;
    case RentTab::customers:
      body_->addWidget(new RentCustomersPage(container));
      return;
    case RentTab::reports:
      body_->addWidget(new RentReportsPage(container));
      return;
    case RentTab::archive:
      body_->addWidget(new RentArchivePage(container));
      return;
    case RentTab::settings:
      body_->addWidget(new RentSettingsPage(container));
      return;
  }
}

void RentACarScreen::refresh() {
  // watch() ties this method to the language, while the constructor's read() calls only fetch it
  // once.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  header_->setTitle(texts::rentACar.in(l10n));
  header_->setSubtitle(texts::pageSubtitle.in(l10n));
  newVehicle_->setText(texts::newVehicle.in(l10n));
  reserve_->setText(texts::reserve.in(l10n));
  rentOut_->setText(texts::rentOut.in(l10n));
  const QList<QPushButton*> chips = chips_->chips();
  for (int i = 0; i < chips.size(); ++i) chips[i]->setText(labelOf(kTabs[i]).in(l10n));
  law_->setLanguage(l10n);
}

}  // namespace vt
