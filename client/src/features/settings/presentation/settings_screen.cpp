/*
 * Builds all settings sections once, without texts, and then keeps them current through one
 * method. The constructor runs build, seed and refresh in that order. refresh watches the
 * providers it shows and is the watcher's callback, so a change in one of them runs it again.
 * Controls write to repositories, controllers or auth commands, and the new value comes back by
 * way of refresh. Methods that wait are coroutines; where they use the page after a wait, they
 * check through a QPointer that it still exists.
 */
#include "features/settings/presentation/settings_screen.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "features/auth/auth_commands.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/settings/data/auto_logout_minutes.h"
#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "features/settings/domain/account_change.h"
#include "features/settings/domain/bank_list.h"
#include "features/settings/domain/tax_facts.h"
#include "features/settings/settings_texts.h"
#include "features/tax/domain/kosovo_tax.h"
#include "features/workspace/company_panels.h"
#include "platform/config/app_config.h"
#include "platform/async/async_errors.h"
#include "platform/data/backend.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/locale_controller.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/theme/theme_mode_controller.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/facts_card.h"
#include "ui/form_field.h"
#include "ui/modal_dialog.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// Dialogs keep a readable width, narrower only on a narrow window.
int dialogWidth(const QWidget* over) { return std::min(400, over->window()->width() - 32); }

namespace texts = settings_texts::page;

constexpr int kMaxWidth = 1200;
constexpr int kSideWidth = 240;
// These numbers are stored as item data in the reminder box, where refresh looks up the user's own
// value.
constexpr int kDays[] = {1, 2, 3, 5, 7};

// Without a default case a compiler can warn when a section is added and has no icon here. The
// return after the switch covers a value outside the enumerators.
AppIcon iconOf(SettingsSection section) {
  switch (section) {
    case SettingsSection::office:
      return AppIcon{0xe0af};
    case SettingsSection::company:
      return AppIcon{0xea40};
    case SettingsSection::stamp:
      return AppIcon{0xe982};
    case SettingsSection::banks:
      return AppIcon{0xe84f};
    case SettingsSection::email:
      return AppIcon{0xe158};
    case SettingsSection::preferences:
      return AppIcon{0xe429};
    case SettingsSection::account:
      return AppIcon{0xf02e};
    case SettingsSection::device:
      return AppIcon{0xe1b1};
  }
  return {};
}

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kBank{0xe84f};
constexpr AppIcon kEdit{0xe3c9};
constexpr AppIcon kDelete{0xe872};
constexpr AppIcon kLogout{0xe9ba};
constexpr AppIcon kShield{0xe9e0};
constexpr AppIcon kDocument{0xe873};
constexpr AppIcon kOpenInNew{0xe89e};
constexpr AppIcon kDeleteForever{0xe92b};
constexpr AppIcon kTimer{0xe425};

// Functions of a theme instead of fixed colours: the colour depends on the theme they are called
// with.
const ThemeColour kOnSurface = [](const AppTheme& theme) { return theme.colors().onSurface; };
const ThemeColour kErrorColour = [](const AppTheme& theme) { return theme.colors().error; };

// Gives the widget its layout, so the widget must not have one yet. Without margins, nested
// columns line up at the left edge.
QVBoxLayout* column(QWidget* widget, int spacing = 12) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// Made empty, like the other labels in the build methods: refreshTexts writes the words, so a
// change of language needs no new widgets.
QLabel* sectionTitle(QWidget* parent) { return makeLabel({}, TextRole::titleMedium, parent); }

QLabel* smallText(QWidget* parent) {
  QLabel* label = makeLabel({}, TextRole::bodySmall, parent);
  label->setWordWrap(true);
  setTone(label, QStringLiteral("muted"));
  return label;
}

QPushButton* iconButton(const AppIcon& icon, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setProperty("variant", QStringLiteral("text"));
  button->setIcon(icon.toIcon(20, kOnSurface));
  button->setFixedSize(36, 36);
  return button;
}

// A row that opens an address in the browser.
QPushButton* linkRow(const AppIcon& icon, const QString& name, QWidget* parent) {
  auto* row = new QPushButton(parent);
  row->setObjectName(name);
  row->setProperty("variant", QStringLiteral("text"));
  row->setIcon(icon.toIcon(20, kOnSurface));
  row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 4px;"));
  // The button draws its own icon and text; this inner layout only pushes the \"opens elsewhere\"
  // mark to the right edge. The mark is a QLabel, which leaves mouse presses to the button below
  // it.
  row->setLayout(new QHBoxLayout);
  row->layout()->setContentsMargins(0, 0, 8, 0);
  static_cast<QHBoxLayout*>(row->layout())->addStretch();
  auto* open = new QLabel(row);
  open->setPixmap(kOpenInNew.toIcon(16, kOnSurface).pixmap(16, 16));
  row->layout()->addWidget(open);
  return row;
}

QString daysLabel(int days, const AppL10n& l10n) { return l10n.remindDays(days); }

}  // namespace

SettingsScreen::SettingsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("SettingsScreen"));
  // seed and refresh write to widgets through member pointers, so build has to set them all first.
  build();
  seed();
  refresh();
}

// Each section has a scroller of its own, so switching sections keeps the scroll position of the
// others. The map entry is what refresh uses to bring the section to the front.
QWidget* SettingsScreen::sectionPage(SettingsSection section, QWidget* content) {
  auto* scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("section:") + toName(section));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 8, 32);
  layout->addWidget(content);
  // Keeps a short section at the top instead of spreading it over the height.
  layout->addStretch();
  scroller->setWidget(holder);
  sectionPages_[section] = scroller;
  return scroller;
}

void SettingsScreen::build() {
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(16);
  header_ = new PageHeader({});
  outer->addWidget(header_);

  // On a compact window the sections are chips that wrap onto further rows.
  chips_ = new QWidget;
  chips_->setObjectName(QStringLiteral("settingsChips"));
  QWidget* chipRow = chips_;
  auto* chipLayout = new FlowLayout(chipRow, 8);
  outer->addWidget(chips_);

  auto* row = new QHBoxLayout;
  row->setSpacing(24);
  side_ = new QWidget;
  side_->setObjectName(QStringLiteral("settingsSections"));
  side_->setFixedWidth(kSideWidth);
  QVBoxLayout* sideColumn = column(side_, 4);
  sidesCaption_ = makeLabel({}, TextRole::labelSmall, side_);
  setTone(sidesCaption_, QStringLiteral("muted"));
  sideColumn->addWidget(sidesCaption_);
  sideColumn->addSpacing(4);

  pages_ = new QStackedWidget;
  // Builds the list for a user who is not an owner, before the role is known. A section that
  // appears only in the owner's list would have no page, and the lookup in refresh would throw, so
  // such a section must be in this list too.
  for (SettingsSection section : settingsSectionsFor(false)) {
    // Each section gets two buttons, one for the side list and one for the chips. arrange decides
    // which set is seen, and refresh keeps both in the same state.
    Nav nav;
    nav.side = new QPushButton(side_);
    nav.side->setObjectName(QStringLiteral("sectionRow:") + toName(section));
    nav.side->setProperty("variant", QStringLiteral("segment"));
    nav.side->setCheckable(true);
    nav.side->setIcon(iconOf(section).toIcon(20, kOnSurface));
    nav.side->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 12px;"));
    sideColumn->addWidget(nav.side);
    nav.chip = new QPushButton(chipRow);
    nav.chip->setObjectName(QStringLiteral("sectionChip:") + toName(section));
    nav.chip->setProperty("variant", QStringLiteral("segment"));
    nav.chip->setCheckable(true);
    nav.chip->setIcon(iconOf(section).toIcon(18, kOnSurface));
    chipLayout->addWidget(nav.chip);
    // A click toggles a checkable button by itself, so clicking the current section would uncheck
    // it. showSection ends in refresh, which sets the checks again from section_.
    connect(nav.side, &QPushButton::clicked, this, [this, section] { showSection(section); });
    connect(nav.chip, &QPushButton::clicked, this, [this, section] { showSection(section); });
    nav_[section] = nav;

    QWidget* content = nullptr;
    // The company and stamp sections share one builder, as both wait for the same company and
    // differ in the panel added later.
    switch (section) {
      case SettingsSection::office:
        content = buildOffice();
        break;
      case SettingsSection::company:
      case SettingsSection::stamp:
        content = buildCompany(section);
        break;
      case SettingsSection::banks:
        content = buildBanks();
        break;
      case SettingsSection::email:
        content = buildEmail();
        break;
      case SettingsSection::preferences:
        content = buildPreferences();
        break;
      case SettingsSection::account:
        content = buildAccount();
        break;
      case SettingsSection::device:
        content = buildDevice();
        break;
    }
    pages_->addWidget(sectionPage(section, content));
  }
  sideColumn->addStretch();
  row->addWidget(side_, 0, Qt::AlignTop);
  row->addWidget(pages_, 1);
  outer->addLayout(row, 1);

  auto* content = new QWidget;
  // The widgets added to the outer layout and its nested rows get this widget as their parent
  // here; some of them had none until now.
  content->setLayout(outer);
  // The sections scroll on their own, so the page fills the height it is given.
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* page = new PageBody(content, kMaxWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
}

QWidget* SettingsScreen::buildOffice() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section, 16);

  auto* modeContent = new QWidget;
  officeMode_ = new AppToggleRow({}, {}, false, [this](bool on) {
    // Without a team there is no firm to store the flag for. refreshOffice also disables the
    // switch in that case.
    if (!teamId_) return;
    // Nothing waits: the switch follows the stored flag when it changes.
    std::ignore = watcher_.container().read(firmSettingsRepositoryProvider)->setIsOffice(*teamId_, on);
    // Shows the stored flag again at once, whatever the click did to the switch. When the write
    // arrives, the watch in refreshOffice moves it.
    refresh();
  }, false, modeContent);
  officeMode_->setObjectName(QStringLiteral("officeMode"));
  column(modeContent)->addWidget(officeMode_);
  officeModeCard_ = new AppCard(modeContent);
  layout->addWidget(officeModeCard_);

  officeProfileTitle_ = sectionTitle(section);
  layout->addWidget(officeProfileTitle_);
  auto* form = new QWidget;
  QVBoxLayout* formColumn = column(form);
  officeProfileHint_ = smallText(form);
  formColumn->addWidget(officeProfileHint_);
  officeName_ = new FormField(QStringLiteral("officeName"), form);
  formColumn->addWidget(officeName_);
  officeNameHelp_ = smallText(form);
  formColumn->addWidget(officeNameHelp_);
  fullName_ = new FormField(QStringLiteral("fullName"), form);
  formColumn->addWidget(fullName_);
  profileEmail_ = new FormField(QStringLiteral("profileEmail"), form);
  // Only shown here. The address that can be changed is signInEmail_ in the account section, which
  // saveAccount sends.
  profileEmail_->input()->setReadOnly(true);
  formColumn->addWidget(profileEmail_);
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  saveProfile_ = new QPushButton(form);
  saveProfile_->setObjectName(QStringLiteral("saveProfile"));
  saveProfile_->setProperty("variant", QStringLiteral("filled"));
  // The future is dropped because saveProfile reports to the user itself, through field errors and
  // a message.
  connect(saveProfile_, &QPushButton::clicked, this, [this] { std::ignore = saveProfile(); });
  actions->addWidget(saveProfile_);
  formColumn->addLayout(actions);
  layout->addWidget(new AppCard(form));

  taxTitle_ = sectionTitle(section);
  layout->addWidget(taxTitle_);
  auto* facts = new QWidget(section);
  // Keeps the layout, not a card: refreshOffice puts a newly made facts card into it each time.
  factsHolder_ = column(facts);
  layout->addWidget(facts);
  return section;
}

// Puts three alternatives in one column: a loading skeleton, a text for the case without a
// company, and a holder for the panel. refreshCompany shows the one that applies. The pointers are
// kept by section, as the company and stamp pages each have a set of their own.
QWidget* SettingsScreen::buildCompany(SettingsSection which) {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  auto* wait = new SkeletonPage(0, section);
  wait->setObjectName(QStringLiteral("ownCompanyLoading:") + toName(which));
  layout->addWidget(wait);
  waits_[which] = wait;
  QLabel* none = makeLabel({}, TextRole::bodyMedium, section);
  none->setObjectName(QStringLiteral("noOwnCompany:") + toName(which));
  none->setWordWrap(true);
  layout->addWidget(none);
  noCompany_[which] = none;
  auto* holder = new QWidget(section);
  companyHolders_[which] = column(holder);
  layout->addWidget(holder);
  return section;
}

QWidget* SettingsScreen::buildBanks() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  auto* titleRow = new QHBoxLayout;
  banksTitle_ = sectionTitle(section);
  titleRow->addWidget(banksTitle_);
  titleRow->addStretch();
  addBank_ = new QPushButton(section);
  addBank_->setObjectName(QStringLiteral("addBank"));
  addBank_->setIcon(kAdd.toIcon(18, kOnSurface));
  // No current name means that the dialog adds a bank instead of renaming one.
  connect(addBank_, &QPushButton::clicked, this, [this] { std::ignore = editBank(std::nullopt); });
  titleRow->addWidget(addBank_);
  layout->addLayout(titleRow);
  auto* card = new QWidget;
  QVBoxLayout* cardColumn = column(card, 0);
  banksHint_ = smallText(card);
  cardColumn->addWidget(banksHint_);
  cardColumn->addSpacing(8);
  auto* rows = new QWidget(card);
  // Holds one row widget per bank; refreshBanks empties and fills it when the list changes.
  bankRows_ = column(rows, 0);
  cardColumn->addWidget(rows);
  cardColumn->addSpacing(8);
  restoreBanks_ = new QPushButton(card);
  restoreBanks_->setObjectName(QStringLiteral("restoreBanks"));
  restoreBanks_->setProperty("variant", QStringLiteral("text"));
  // Restoring stores an empty list, not a copy of the default names.
  connect(restoreBanks_, &QPushButton::clicked, this, [this] { std::ignore = saveBanks({}); });
  cardColumn->addWidget(restoreBanks_, 0, Qt::AlignLeft);
  layout->addWidget(new AppCard(card));
  return section;
}

QWidget* SettingsScreen::buildEmail() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  QLabel* title = sectionTitle(section);
  // A fixed word: refreshTexts leaves this title alone.
  title->setText(QStringLiteral("Email"));
  layout->addWidget(title);
  auto* card = new QWidget;
  QVBoxLayout* cardColumn = column(card);
  emailHint_ = makeLabel({}, TextRole::bodyMedium, card);
  emailHint_->setWordWrap(true);
  cardColumn->addWidget(emailHint_);
  senderLine_ = new QLabel(card);
  senderLine_->setObjectName(QStringLiteral("senderLine"));
  senderLine_->setWordWrap(true);
  senderLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  senderLine_->setFont(MonoTextStyle::mono(AppTheme::current()).font);
  senderLine_->setMargin(12);
  cardColumn->addWidget(senderLine_);
  layout->addWidget(new AppCard(card));
  return section;
}

QWidget* SettingsScreen::buildPreferences() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  appearanceTitle_ = sectionTitle(section);
  layout->addWidget(appearanceTitle_);
  auto* card = new QWidget;
  QVBoxLayout* cardColumn = column(card);
  languageLabel_ = makeLabel({}, TextRole::labelLarge, card);
  cardColumn->addWidget(languageLabel_);
  auto* languageRow = new QHBoxLayout;
  languageRow->setSpacing(0);
  // Each language is named in itself, so the names are not translated. The code is what the locale
  // controller gets, and it is also part of the object name by which refresh finds the button to
  // check.
  const std::pair<const char*, const char*> languages[] = {{"sq", "Shqip"}, {"en", "English"}, {"sr", "Srpski"}};
  for (const auto& [code, name] : languages) {
    auto* button = new QPushButton(QString::fromUtf8(name), card);
    button->setObjectName(QStringLiteral("language:") + QLatin1String(code));
    button->setProperty("variant", QStringLiteral("segment"));
    button->setCheckable(true);
    const QString languageCode = QLatin1String(code);
    connect(button, &QPushButton::clicked, this, [this, languageCode] {
      std::ignore = watcher_.container().notifier(localeControllerProvider).set(languageCode);
      // Needed even when nothing changes: clicking the button of the language in use unchecks it,
      // and refresh checks it again.
      refresh();
    });
    languageRow->addWidget(button);
    languages_.append(button);
  }
  languageRow->addStretch();
  cardColumn->addLayout(languageRow);
  cardColumn->addSpacing(4);
  auto* themeRow = new QHBoxLayout;
  themeRow->setSpacing(0);
  // The order matters twice: refreshTexts names the buttons by position, and refresh checks the
  // button whose position equals the enum value.
  for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    auto* button = new QPushButton(card);
    button->setObjectName(QStringLiteral("theme:") + QString::number(static_cast<int>(mode)));
    button->setProperty("variant", QStringLiteral("segment"));
    button->setCheckable(true);
    connect(button, &QPushButton::clicked, this, [this, mode] {
      std::ignore = watcher_.container().notifier(themeModeControllerProvider).set(mode);
      refresh();
    });
    themeRow->addWidget(button);
    themes_.append(button);
  }
  themeRow->addStretch();
  cardColumn->addLayout(themeRow);
  cardColumn->addSpacing(4);
  backendLine_ = smallText(card);
  backendLine_->setObjectName(QStringLiteral("backendLine"));
  cardColumn->addWidget(backendLine_);
  layout->addWidget(new AppCard(card));

  notificationsTitle_ = sectionTitle(section);
  layout->addWidget(notificationsTitle_);
  auto* reminders = new QWidget;
  QVBoxLayout* remindersColumn = column(reminders);
  // The command takes the switch and the number of days together, so the stored days are sent
  // along unchanged. Without a user nothing is sent, and refresh puts the switch back.
  remindByEmail_ = new AppToggleRow({}, {}, true, [this](bool on) {
    const std::optional<AppUser> user = watcher_.container().read(currentUserProvider);
    if (user) std::ignore = updateRemindersThroughAuth(watcher_.container(), on, user->reminderDays);
    refresh();
  }, false, reminders);
  remindByEmail_->setObjectName(QStringLiteral("remindByEmail"));
  remindersColumn->addWidget(remindByEmail_);
  auto* daysRow = new QHBoxLayout;
  remindDaysLabel_ = makeLabel({}, TextRole::bodyMedium, reminders);
  daysRow->addWidget(remindDaysLabel_, 1);
  remindDays_ = new QComboBox(reminders);
  remindDays_->setObjectName(QStringLiteral("remindDays"));
  // The texts stay empty until refresh writes them in the current language. The number lives in
  // the item data, so it does not depend on the wording.
  for (int days : kDays) remindDays_->addItem(QString(), days);
  // activated fires for a choice by the user, not for setCurrentIndex. With currentIndexChanged,
  // refresh would send the value it has just read back to the server.
  connect(remindDays_, &QComboBox::activated, this, [this](int index) {
    const std::optional<AppUser> user = watcher_.container().read(currentUserProvider);
    if (user)
      std::ignore =
          updateRemindersThroughAuth(watcher_.container(), user->reminderEmail, remindDays_->itemData(index).toInt());
  });
  daysRow->addWidget(remindDays_);
  remindersColumn->addLayout(daysRow);
  layout->addWidget(new AppCard(reminders));
  return section;
}

QWidget* SettingsScreen::buildAccount() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  accountTitle_ = sectionTitle(section);
  layout->addWidget(accountTitle_);
  auto* form = new QWidget;
  QVBoxLayout* formColumn = column(form);
  accountHint_ = smallText(form);
  formColumn->addWidget(accountHint_);
  signInEmail_ = new FormField(QStringLiteral("signInEmail"), form);
  formColumn->addWidget(signInEmail_);
  newPassword_ = new FormField(QStringLiteral("newPassword"), form);
  newPassword_->input()->setEchoMode(QLineEdit::Password);
  formColumn->addWidget(newPassword_);
  newPasswordHelp_ = smallText(form);
  formColumn->addWidget(newPasswordHelp_);
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  saveAccount_ = new QPushButton(form);
  saveAccount_->setObjectName(QStringLiteral("saveAccount"));
  saveAccount_->setProperty("variant", QStringLiteral("filled"));
  // saveAccount shows its errors and its success itself, so nothing waits for it here.
  connect(saveAccount_, &QPushButton::clicked, this, [this] { std::ignore = saveAccount(); });
  actions->addWidget(saveAccount_);
  formColumn->addLayout(actions);
  layout->addWidget(new AppCard(form));

  signOut_ = new QPushButton(section);
  signOut_->setObjectName(QStringLiteral("signOut"));
  signOut_->setIcon(kLogout.toIcon(18, kOnSurface));
  connect(signOut_, &QPushButton::clicked, this, [this] { std::ignore = signOutThroughAuth(watcher_.container()); });
  layout->addWidget(signOut_, 0, Qt::AlignLeft);

  aboutTitle_ = sectionTitle(section);
  layout->addWidget(aboutTitle_);
  auto* about = new QWidget;
  QVBoxLayout* aboutColumn = column(about, 4);
  aboutText_ = makeLabel({}, TextRole::bodyMedium, about);
  aboutText_->setWordWrap(true);
  aboutColumn->addWidget(aboutText_);
  privacy_ = linkRow(kShield, QStringLiteral("privacyLink"), about);
  aboutColumn->addWidget(privacy_);
  terms_ = linkRow(kDocument, QStringLiteral("termsLink"), about);
  aboutColumn->addWidget(terms_);
  // One handler serves both links and tells them apart by the pointer. The language is read at the
  // click, so the page opens in the language in use then.
  for (QPushButton* link : {privacy_, terms_}) {
    connect(link, &QPushButton::clicked, this, [this, link] {
      const QString code = watcher_.container().read(appL10nProvider)->localeName();
      QDesktopServices::openUrl(QUrl(link == privacy_ ? AppConfig::privacyUrl(code) : AppConfig::termsUrl(code)));
    });
  }
  version_ = smallText(about);
  version_->setObjectName(QStringLiteral("versionLine"));
  aboutColumn->addWidget(version_);
  layout->addWidget(new AppCard(about));

  dangerTitle_ = sectionTitle(section);
  layout->addWidget(dangerTitle_);
  auto* danger = new QWidget;
  QVBoxLayout* dangerColumn = column(danger);
  dangerText_ = smallText(danger);
  dangerColumn->addWidget(dangerText_);
  deleteAccount_ = new QPushButton(danger);
  deleteAccount_->setObjectName(QStringLiteral("deleteAccount"));
  deleteAccount_->setIcon(kDeleteForever.toIcon(18, kErrorColour));
  connect(deleteAccount_, &QPushButton::clicked, this, [this] { std::ignore = deleteAccount(); });
  dangerColumn->addWidget(deleteAccount_, 0, Qt::AlignLeft);
  auto* dangerCard = new AppCard(danger);
  dangerCard->setObjectName(QStringLiteral("dangerZone"));
  layout->addWidget(dangerCard);
  return section;
}

QWidget* SettingsScreen::buildDevice() {
  auto* section = new QWidget;
  QVBoxLayout* layout = column(section);
  deviceTitle_ = sectionTitle(section);
  layout->addWidget(deviceTitle_);
  auto* card = new QWidget;
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* icon = new QLabel(card);
  icon->setPixmap(kTimer.toIcon(22, QColor(Qt::gray)).pixmap(22, 22));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  autoLogoutTitle_ = makeLabel({}, TextRole::titleSmall, card);
  words->addWidget(autoLogoutTitle_);
  autoLogoutHint_ = smallText(card);
  words->addWidget(autoLogoutHint_);
  row->addLayout(words, 1);
  autoLogout_ = new QComboBox(card);
  autoLogout_->setObjectName(QStringLiteral("autoLogout"));
  // As with the reminder days, the minutes are the item data and refresh writes the labels.
  for (int minutes : kAutoLogoutChoices) autoLogout_->addItem(QString(), minutes);
  connect(autoLogout_, &QComboBox::activated, this, [this](int index) {
    // The inactivity watcher listens to the same provider, so a new choice also restarts its
    // countdown, or stops it at 0.
    std::ignore = watcher_.container().notifier(autoLogoutMinutesProvider).set(autoLogout_->itemData(index).toInt());
  });
  row->addWidget(autoLogout_, 0, Qt::AlignTop);
  layout->addWidget(new AppCard(card));
  return section;
}

// Copies stored values into editable fields, once for each source. refresh calls it every time,
// and without the flags each refresh would overwrite what the user is typing.
void SettingsScreen::seed() {
  ProviderContainer& container = watcher_.container();
  const std::optional<AppUser>& user = container.read(currentUserProvider);
  // The user may not be there yet when the page opens; the flag is set only when there is
  // something to copy, so a later refresh still fills the fields.
  if (!userSeeded_ && user) {
    userSeeded_ = true;
    fullName_->setText(user->name);
    signInEmail_->setText(user->email);
    seededEmail_ = user->email;
  }
  // Has a flag of its own because the firm's name can arrive before or after the user.
  const AsyncValue<QString>& firmName = container.read(firmNameProvider);
  if (!officeNameSeeded_ && firmName.hasValue()) {
    officeNameSeeded_ = true;
    officeName_->setText(firmName.requireValue());
  }
}

// The company whose data the page shows: for an owner the selected one, for others the office's
// own. It watches its sources, so it must be called from refresh; no result means that the company
// is not known yet or does not exist.
std::optional<Company> SettingsScreen::ownCompany(bool isOwner) {
  if (isOwner) return watcher_.watch(selectedCompanyProvider);
  const AsyncValue<std::optional<QString>>& recorded = watcher_.watch(officeCompanyIdProvider);
  // Starts from the id that the lookup found; a recorded id replaces it on the next line. With
  // \"a\" found and \"b\" recorded, \"b\" is used.
  std::optional<QString> id = foundOfficeCompanyId_;
  if (recorded.hasValue() && recorded.requireValue()) id = recorded.requireValue();
  const AsyncValue<QList<Company>>& companies = watcher_.watch(companiesStreamProvider);
  // An id alone is not enough: the company has to be in the loaded list. Until it is, the result
  // is empty, and the watch on the list brings refresh back here.
  if (companies.hasValue() && id) {
    for (const Company& company : companies.requireValue())
      if (company.id == *id) return company;
  }
  // Waits for the company list, so that a company already in it is returned above without a
  // lookup.
  if (!lookupStarted_ && companies.hasValue()) {
    // Set before the call is posted, so that a refresh in between cannot post a second one.
    lookupStarted_ = true;
    // Posted to the event loop because this runs in the middle of refresh, and the lookup ends by
    // calling refresh itself. With this page as context, the call is dropped if the page is
    // deleted first.
    QTimer::singleShot(0, this, [this] { lookUpOfficeCompany(); });
  }
  return std::nullopt;
}

// Runs once per page: the office's own company, recorded, found or made.
void SettingsScreen::lookUpOfficeCompany() {
  // The lambda captures nothing on purpose. The closure is a temporary that dies at the end of
  // this statement, while the coroutine keeps its parameters in its own frame; captured values
  // would be gone after the first wait.
  std::ignore = [](ProviderContainer* held, QPointer<SettingsScreen> page) -> Future<void> {
    std::optional<Company> found;
    try {
      Future<std::optional<Company>> looking = ensureOfficeCompany(*held);
      found = co_await looking;
    } catch (...) {
      found.reset();
    }
    // The page may have been closed during the wait; nothing of it is touched before this check.
    if (!page) co_return;
    // Kept on the page so that ownCompany can find the company by id in the list, even while no id
    // is recorded.
    page->foundOfficeCompanyId_ = found ? std::optional<QString>(found->id) : std::nullopt;
    // A lookup that failed counts the same as one that found nothing. Either way the skeleton
    // gives way to the text for no company.
    page->noOfficeCompany_ = !found;
    page->refresh();
  }(&watcher_.container(), QPointer<SettingsScreen>(this));
}

// Only records the choice. refresh checks that the section is allowed and updates buttons and
// pages together.
void SettingsScreen::showSection(SettingsSection section) {
  section_ = section;
  refresh();
}

void SettingsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// Shows exactly one of the two navigations. It runs on each resize and at each refresh, so the
// choice follows the window as well as the rest of the page.
void SettingsScreen::arrange() {
  const bool compact = ResponsiveContext::isCompact(this);
  side_->setVisible(!compact);
  chips_->setVisible(compact);
}

// Brings the whole page in line with the providers. It runs often and must be repeatable: it may
// set texts, states and checks, but must leave fields with typed text alone.
void SettingsScreen::refresh() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<AppUser>& user = watcher_.watch(currentUserProvider);
  // The value is not used here. The watch is what brings refresh back when the firm's name
  // changes, since seed and the sender line below only read it.
  watcher_.watch(firmNameProvider);
  seed();
  const bool isOwner = user && user->isOwner();
  // Kept as a member because handlers and coroutines need it between refreshes. Without it, bank
  // and office changes are disabled.
  teamId_ = user ? user->teamId : std::nullopt;
  // Chosen once, at the first refresh; after that the user's own choice stays.
  if (!section_) section_ = firstSettingsSection(isOwner);
  listed_ = settingsSectionsFor(isOwner);
  // The role can change while the page is open, for example when the user is loaded after the
  // first refresh. A section missing from the new list is replaced by the first one in it, so the
  // list must not be empty.
  if (!listed_.contains(*section_)) section_ = listed_.first();
  // True while an auth command runs; the buttons and reminder controls further down are disabled
  // by it.
  busy_ = watchAuthBusy(watcher_);

  for (const auto& [section, nav] : nav_) {
    const bool shown = listed_.contains(section);
    // Compared with the section after the fallback above, so one shown section is marked as
    // current.
    const bool current = section == *section_;
    const QString title = settingsSectionTitle(section, l10n);
    // A button reads "&" as its shortcut mark.
    const QString shownTitle = QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
    nav.side->setText(shownTitle);
    nav.chip->setText(shownTitle);
    nav.side->setVisible(shown);
    nav.chip->setVisible(shown);
    nav.side->setChecked(current);
    nav.chip->setChecked(current);
  }
  pages_->setCurrentWidget(sectionPages_.at(*section_));
  arrange();

  // Worked out once and handed to both methods, so the tax facts and the panels show the same
  // company.
  const std::optional<Company> company = ownCompany(isOwner);
  refreshTexts(l10n);
  refreshOffice(l10n, company);
  refreshCompany(l10n, company);
  refreshBanks(l10n);

  const QString firmName = container.read(firmNameProvider).hasValue() ? container.read(firmNameProvider).requireValue()
                                                                        : QString();
  // While the firm's name is not loaded or is empty, a built-in sender name stands in. Without a
  // user the reply address is shown as a dash.
  senderLine_->setText((firmName.isEmpty() ? QStringLiteral("Vantorel") : firmName) + QStringLiteral(" <") +
                       AppConfig::senderEmail() + QStringLiteral("> · reply-to: ") +
                       (user ? user->email : QStringLiteral("—")));
  const AppTheme& theme = AppTheme::of(this);
  // Set at each refresh because the colour comes from the theme as a fixed value.
  senderLine_->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                                 .arg(theme.colors().surfaceContainer.name()));

  // Watched so that a change of the setting runs refresh. The checked button follows the locale
  // name of the texts in use, so it matches the words on the page.
  const QString language = watcher_.watch(localeControllerProvider);
  for (QPushButton* button : languages_)
    button->setChecked(button->objectName() == QStringLiteral("language:") + l10n.localeName());
  std::ignore = language;
  const ThemeMode mode = watcher_.watch(themeModeControllerProvider);
  // The buttons were added in the order system, light, dark, and this relies on the enum values 0,
  // 1 and 2 in the same order.
  for (int i = 0; i < themes_.size(); ++i) themes_[i]->setChecked(i == static_cast<int>(mode));
  backendLine_->setText(l10n.backendLabel + QStringLiteral(": ") +
                        (watcher_.watch(backendProvider) == Backend::supabase ? l10n.backendSupabase
                                                                               : l10n.backendLocal));
  // Without a user the controls show \"on\" and 3 days; they are disabled a few lines below, so
  // these values cannot be sent.
  remindByEmail_->setValue(user ? user->reminderEmail : true);
  const int days = user ? user->reminderDays : 3;
  for (int i = 0; i < remindDays_->count(); ++i)
    remindDays_->setItemText(i, daysLabel(remindDays_->itemData(i).toInt(), l10n));
  const int dayIndex = remindDays_->findData(days);
  // A stored 3 is found at index 2 of 1, 2, 3, 5, 7. A number that is not offered, such as 4,
  // gives -1 and leaves the selection as it was.
  if (dayIndex >= 0) remindDays_->setCurrentIndex(dayIndex);
  remindByEmail_->setEnabled(user.has_value() && !busy_);
  remindDays_->setEnabled(user.has_value() && !busy_);

  // Keeps a second account command from being started from this page while one is running.
  saveProfile_->setEnabled(!busy_);
  saveAccount_->setEnabled(!busy_);
  signOut_->setEnabled(!busy_);
  deleteAccount_->setEnabled(!busy_);
  // arg replaces both places marked %1 with the same colour.
  deleteAccount_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(theme.colors().error.name()));

  const int minutes = watcher_.watch(autoLogoutMinutesProvider);
  // Only the labels are written anew, for the language; the minutes in the item data stay.
  for (int i = 0; i < autoLogout_->count(); ++i)
    autoLogout_->setItemText(i, autoLogoutLabel(autoLogout_->itemData(i).toInt(), l10n));
  const int minuteIndex = autoLogout_->findData(minutes);
  // Does not fire activated, so showing the stored value does not store it again. A value outside
  // the choices leaves the selection alone.
  if (minuteIndex >= 0) autoLogout_->setCurrentIndex(minuteIndex);
}

// Writes the words that depend on the language alone. A text added to a build method needs its
// line here, or it stays empty. Fields get their labels but not their contents, so typed text
// survives a change of language.
void SettingsScreen::refreshTexts(const AppL10n& l10n) {
  header_->setTitle(settings_texts::settings.in(l10n));
  header_->setSubtitle(texts::subtitle.in(l10n));
  sidesCaption_->setText(texts::sections.in(l10n));
  officeMode_->setTitle(l10n.officeModeTitle);
  officeMode_->setSubtitle(l10n.officeModeHint);
  officeProfileTitle_->setText(l10n.officeProfile);
  officeProfileHint_->setText(l10n.officeProfileHint);
  officeName_->setLabel(l10n.officeName);
  officeNameHelp_->setText(l10n.officeNameExplain);
  fullName_->setLabel(l10n.fullName);
  profileEmail_->setLabel(l10n.email);
  if (!userSeeded_ || profileEmail_->text().isEmpty()) profileEmail_->setText(seededEmail_);
  saveProfile_->setText(l10n.save);
  taxTitle_->setText(l10n.taxRates);
  banksTitle_->setText(l10n.secBanks);
  addBank_->setText(l10n.addBank);
  banksHint_->setText(l10n.banksHint);
  restoreBanks_->setText(l10n.restoreDefaultBanks);
  emailHint_->setText(l10n.emailHint);
  appearanceTitle_->setText(l10n.appearance);
  languageLabel_->setText(l10n.language);
  // Listed in the order in which buildPreferences made the buttons; the two have to change
  // together.
  const QString themeNames[] = {l10n.themeSystem, l10n.themeLight, l10n.themeDark};
  for (int i = 0; i < themes_.size(); ++i) themes_[i]->setText(themeNames[i]);
  notificationsTitle_->setText(l10n.notifications);
  remindByEmail_->setTitle(l10n.remindByEmail);
  remindByEmail_->setSubtitle(l10n.remindByEmailHint);
  remindDaysLabel_->setText(l10n.remindDaysBefore);
  accountTitle_->setText(l10n.accountTitle);
  accountHint_->setText(l10n.accountHint);
  signInEmail_->setLabel(l10n.email);
  newPassword_->setLabel(l10n.newPassword);
  newPasswordHelp_->setText(l10n.leaveBlankPassword);
  saveAccount_->setText(l10n.saveAccount);
  signOut_->setText(l10n.signOut);
  aboutTitle_->setText(l10n.about);
  aboutText_->setText(l10n.aboutExplain);
  privacy_->setText(l10n.privacyPolicy);
  terms_->setText(l10n.termsOfUse);
  version_->setText(l10n.versionLabel(AppConfig::version()) + QStringLiteral(" (") + AppConfig::buildNumber() +
                    QStringLiteral(")"));
  dangerTitle_->setText(l10n.dangerZone);
  dangerText_->setText(l10n.deleteAccountExplain);
  deleteAccount_->setText(l10n.deleteAccount);
  deviceTitle_->setText(l10n.secDevice);
  autoLogoutTitle_->setText(l10n.autoLogout);
  autoLogoutHint_->setText(l10n.autoLogoutHint);
}

void SettingsScreen::refreshOffice(const AppL10n& l10n, const std::optional<Company>& company) {
  const std::optional<AppUser>& user = watcher_.container().read(currentUserProvider);
  // Hidden for an owner only; while no user is known the card is visible, with its switch disabled
  // for lack of a team.
  officeModeCard_->setVisible(!(user && user->isOwner()));
  const AsyncValue<bool>& isOffice = watcher_.watch(firmIsOfficeProvider);
  // Shows \"off\" until the flag has been loaded.
  officeMode_->setValue(isOffice.hasValue() && isOffice.requireValue());
  officeMode_->setEnabled(teamId_.has_value());
  // The card is made again: its rows are fixed texts, some from the company.
  delete facts_;
  // Without a company the card has an empty name, and the rows are made from a null pointer.
  facts_ = new FactsCard(company ? company->name : QString(),
                         taxFactRows(company ? &*company : nullptr, KosovoTax::minimumWageOn(), l10n));
  facts_->setObjectName(QStringLiteral("taxFacts"));
  // A deleted widget takes itself out of its layout, so the holder has just this one card.
  factsHolder_->addWidget(facts_);
}

// Three states: with a company its panels are shown; without one the skeleton is shown while the
// lookup is still open, and the text for no company once it has ended with nothing.
void SettingsScreen::refreshCompany(const AppL10n& l10n, const std::optional<Company>& company) {
  for (SettingsSection which : {SettingsSection::company, SettingsSection::stamp}) {
    waits_.at(which)->setVisible(!company && !noOfficeCompany_);
    noCompany_.at(which)->setVisible(!company && noOfficeCompany_);
    noCompany_.at(which)->setText(l10n.settingsNoCompany);
  }
  if (!company) {
    // Deleting a null pointer does nothing, so this also holds when no panels were made yet.
    delete profilePanel_;
    delete inkPanel_;
    profilePanel_ = nullptr;
    inkPanel_ = nullptr;
    // Forgetting the id makes the next company get new panels, even if it is the same one again.
    // Otherwise the branch below would use the null panel pointer.
    panelsCompanyId_.clear();
    return;
  }
  // Another company gets fresh panels; the same one keeps what is typed.
  if (company->id != panelsCompanyId_) {
    // The old panels belong to another company, and so does anything typed into them.
    delete profilePanel_;
    delete inkPanel_;
    panelsCompanyId_ = company->id;
    profilePanel_ = new CompanyProfilePanel(watcher_.container(), *company);
    companyHolders_.at(SettingsSection::company)->addWidget(profilePanel_);
    inkPanel_ = new CompanyInkPanel(watcher_.container(), *company);
    companyHolders_.at(SettingsSection::stamp)->addWidget(inkPanel_);
  } else {
    // Reached only when the id matches, and then the panel exists: both are set together and
    // cleared together.
    profilePanel_->setCompany(*company);
  }
}

void SettingsScreen::refreshBanks(const AppL10n& l10n) {
  const AsyncValue<QStringList>& banks = watcher_.watch(firmBanksProvider);
  // The default names are shown until the firm's list has been loaded.
  const QStringList shown = banks.hasValue() ? banks.requireValue() : defaultBanks();
  const bool canChange = teamId_.has_value();
  addBank_->setEnabled(canChange);
  restoreBanks_->setEnabled(canChange);
  // For an unchanged list the rows stay, so a refresh for some other reason does not replace
  // buttons under the pointer; only their enabled state is renewed. The count makes sure that the
  // first call builds rows even if the lists are equal.
  if (shown == shownBanks_ && bankRows_->count() > 0) {
    for (QPushButton* button : bankRows_->parentWidget()->findChildren<QPushButton*>()) button->setEnabled(canChange);
    return;
  }
  // Recorded for more than the comparison: adding, renaming and deleting all start from this list.
  shownBanks_ = shown;
  clearLayout(bankRows_);
  for (int i = 0; i < shown.size(); ++i) {
    // A copy for the two handlers, which outlive the local list.
    const QString name = shown[i];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("bankRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    auto* icon = new QLabel(row);
    icon->setPixmap(kBank.toIcon(18, QColor(Qt::gray)).pixmap(18, 18));
    line->addWidget(icon);
    QLabel* label = makeLabel(name, TextRole::bodyMedium, row);
    label->setObjectName(QStringLiteral("bankName"));
    line->addWidget(label, 1);
    QPushButton* edit = iconButton(kEdit, QStringLiteral("editBank"), row);
    edit->setToolTip(texts::changeBank.in(l10n));
    edit->setEnabled(canChange);
    connect(edit, &QPushButton::clicked, this, [this, name] { std::ignore = editBank(name); });
    line->addWidget(edit);
    QPushButton* remove = iconButton(kDelete, QStringLiteral("deleteBank"), row);
    remove->setToolTip(l10n.delete_);
    remove->setEnabled(canChange);
    // The new list is worked out at the click from the list shown then. The bank is found by its
    // name, so its position in the row order does not matter.
    connect(remove, &QPushButton::clicked, this,
            [this, name] { std::ignore = saveBanks(bank_list::deleted(shownBanks_, name)); });
    line->addWidget(remove);
    row->setStyleSheet(QStringLiteral("#bankRow { border-top: 1px solid rgba(128,128,128,50); }"));
    // Lets the plain widget paint the line above it; the selector keeps that line off the row's
    // labels and buttons.
    row->setAttribute(Qt::WA_StyledBackground);
    bankRows_->addWidget(row);
  }
}

// Adds a bank, or renames the one given, through a small dialog. The page and the list may change
// while the dialog is open, so both are looked at again after the wait.
Future<void> SettingsScreen::editBank(std::optional<QString> current) {
  ProviderContainer* container = &watcher_.container();
  // The shared pointer keeps these texts alive through the wait, even if the language changes
  // meanwhile.
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("bankDialog"));
  dialog->setMinimumWidth(dialogWidth(this));
  dialog->setWindowTitle(current ? texts::changeBank.in(*l10n) : l10n->addBank);
  auto* layout = new QVBoxLayout(dialog);
  QLabel* title = makeLabel(dialog->windowTitle(), TextRole::titleMedium, dialog);
  layout->addWidget(title);
  auto* field = new FormField(QStringLiteral("bank"), dialog);
  field->setLabel(l10n->bankName);
  field->setText(current.value_or(QString()));
  layout->addWidget(field);
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* cancel = buttons->addButton(l10n->cancel, QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("bankCancel"));
  QPushButton* save = buttons->addButton(l10n->save, QDialogButtonBox::AcceptRole);
  save->setObjectName(QStringLiteral("bankSave"));
  save->setProperty("variant", QStringLiteral("filled"));
  connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Return in the field does the same as the save button.
  connect(field->input(), &QLineEdit::returnPressed, dialog, &QDialog::accept);
  layout->addWidget(buttons);
  field->input()->setFocus();
  QPointer<SettingsScreen> self(this);
  // The answer is read by this callback because the field belongs to the dialog and is not touched
  // after the wait.
  Future<std::optional<QString>> asking = showModal<std::optional<QString>>(
      dialog, [field](QDialog&, int code) -> std::optional<QString> {
        if (code != QDialog::Accepted) return std::nullopt;
        return field->text();
      });
  const std::optional<QString> answer = co_await asking;
  // Cancelling, a name of spaces only and a closed page all end here without a change.
  if (!self || !answer || answer->trimmed().isEmpty()) co_return;
  // Starts from the list shown now, not the one from when the dialog opened, so a change that
  // arrived in between is kept.
  const QStringList next = current ? bank_list::renamed(self->shownBanks_, *current, *answer)
                                   : bank_list::added(self->shownBanks_, *answer);
  // An unchanged list needs no write.
  if (next == self->shownBanks_) co_return;
  Future<void> saving = self->saveBanks(next);
  co_await saving;
}

// Stores the whole list for the firm, not a single change. Nothing of the page is used after the
// wait, so it may be closed while the save runs.
Future<void> SettingsScreen::saveBanks(QStringList banks) {
  if (!teamId_) co_return;
  ProviderContainer* container = &watcher_.container();
  // Copied because a refresh during the wait can change teamId_.
  const QString firm = *teamId_;
  try {
    Future<void> saving = container->read(banksRepositoryProvider)->save(firm, banks);
    co_await saving;
  } catch (...) {
    // The list shown follows the stored one; a failed save leaves it as it was.
  }
}

// Saves the user's name first and then the firm's name. Only the first is required; a blank firm
// name is skipped and leaves the stored one as it is.
Future<void> SettingsScreen::saveProfile() {
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Validators validators(l10n);
  const std::optional<QString> nameError = validators.required(fullName_->text());
  // Called with or without an error, so that a message from an earlier attempt is removed once the
  // name is filled in.
  fullName_->setError(nameError);
  if (nameError) co_return;
  QPointer<SettingsScreen> self(this);
  // Read before the first wait, as the field may be gone afterwards.
  const QString officeName = officeName_->text();
  Future<bool> naming = updateNameThroughAuth(*container, fullName_->text());
  bool saved = co_await naming;
  if (saved && !officeName.trimmed().isEmpty()) {
    Future<bool> firmNaming = updateFirmNameThroughAuth(*container, officeName);
    // The second result replaces the first, so the message below appears only when each step that
    // ran has succeeded.
    saved = co_await firmNaming;
  }
  if (saved && self) showSnackBar(self, l10n->profileSaved);
}

namespace {

// The callers fill it by field name. A help text left out stays empty and gets no line, and the
// confirm button has its normal look unless the question is marked dangerous.
struct PasswordQuestion {
  QString name;
  QString title;
  QString text;
  QString label;
  QString help;
  QString confirm;
  QString confirmName;
  bool dangerous = false;
};

// A dialog that asks for the password the user signs in with; none when it
// is closed without confirming.
Future<std::optional<QString>> askPassword(QWidget* over, const PasswordQuestion& question, const AppL10n& l10n) {
  // Not a coroutine: it builds the dialog and returns the future of showModal. The question and
  // the texts are references to the caller's objects, so they are used only before the return; the
  // callback below keeps just the password field.
  auto* dialog = new QDialog(over);
  dialog->setObjectName(question.name);
  dialog->setWindowTitle(question.title);
  dialog->setMinimumWidth(dialogWidth(over));
  auto* layout = new QVBoxLayout(dialog);
  layout->setSpacing(12);
  layout->addWidget(makeLabel(question.title, TextRole::titleMedium, dialog));
  QLabel* text = makeLabel(question.text, TextRole::bodyMedium, dialog);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* password = new FormField(QStringLiteral("password"), dialog);
  password->setLabel(question.label);
  password->input()->setEchoMode(QLineEdit::Password);
  layout->addWidget(password);
  if (!question.help.isEmpty()) {
    QLabel* help = smallText(dialog);
    help->setText(question.help);
    layout->addWidget(help);
  }
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* cancel = buttons->addButton(l10n.cancel, QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("passwordCancel"));
  QPushButton* confirm = buttons->addButton(question.confirm, QDialogButtonBox::AcceptRole);
  confirm->setObjectName(question.confirmName);
  const ColorScheme& colours = AppTheme::of(over).colors();
  if (question.dangerous) {
    // Both colours go in with one call, error as background and its counterpart as text.
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                               .arg(colours.error.name(), colours.onError.name()));
  } else {
    confirm->setProperty("variant", QStringLiteral("filled"));
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  password->input()->setFocus();
  // Confirming with an empty field gives an empty text, which differs from no answer: the callers
  // go on with the first and stop at the second.
  return showModal<std::optional<QString>>(dialog, [password](QDialog&, int code) -> std::optional<QString> {
    if (code != QDialog::Accepted) return std::nullopt;
    return password->text();
  });
}

// An exception pointer can only be examined by throwing it again. A null pointer, an error of
// another type and a RestError with another code all give false, and nothing escapes.
bool needsReauthentication(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const RestError& error) {
    return error.code() == u"reauthentication_needed";
  } catch (...) {
  }
  return false;
}

}  // namespace

// Changes the sign-in address, the password or both. If the server refuses because the sign-in is
// too old, it asks for the current password, signs in again and repeats the change once.
Future<void> SettingsScreen::saveAccount() {
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  const Validators validators(l10n);
  const std::optional<QString> emailError = validators.email(signInEmail_->text());
  const QString password = newPassword_->text();
  // A blank password means that it should stay as it is, so it is not checked.
  const std::optional<QString> passwordError = password.isEmpty() ? std::nullopt : validators.password(password);
  signInEmail_->setError(emailError);
  newPassword_->setError(passwordError);
  if (emailError || passwordError) co_return;
  const std::optional<AppUser> user = container->read(currentUserProvider);
  // Fixed before the first wait, so the repeat sends the same change even if the fields have been
  // edited since.
  const CredentialsChange change =
      CredentialsChange::of(signInEmail_->text(), user ? user->email : QString(), password);
  QPointer<SettingsScreen> self(this);
  Future<bool> updating = updateCredentialsThroughAuth(*container, change.email, change.password);
  bool saved = co_await updating;
  // The server wants a recent sign-in first: the current password, a new
  // sign-in, and the same change again.
  if (!saved && self && user && needsReauthentication(authFailure(*container))) {
    Future<std::optional<QString>> asking =
        askPassword(self, {.name = QStringLiteral("reauthenticateDialog"),
                           .title = texts::confirmTitle.in(*l10n),
                           .text = texts::confirmText.in(*l10n),
                           .label = texts::currentPassword.in(*l10n),
                           .confirm = texts::confirm.in(*l10n),
                           .confirmName = QStringLiteral("reauthenticate")},
                    *l10n);
    // Closing the dialog ends the save without a message; the typed values stay in the fields.
    const std::optional<QString> current = co_await asking;
    if (!current || !self) co_return;
    // Uses the address from before the change, since the change was not accepted.
    Future<bool> signingIn = signInThroughAuth(*container, user->email, *current);
    // If this sign-in fails, the change is not repeated; saved is still false, and the message
    // below shows the latest auth failure.
    if (co_await signingIn) {
      Future<bool> again = updateCredentialsThroughAuth(*container, change.email, change.password);
      saved = co_await again;
    }
  }
  if (!self) co_return;
  if (!saved) {
    showSnackBar(self, texts::notUpdated.in(*l10n) + errorMessage(authFailure(*container)));
    co_return;
  }
  // Cleared only after success, so that the next save does not send the password again. After a
  // failure it stays for another try.
  self->newPassword_->setText(QString());
  showSnackBar(self, l10n->accountSaved);
}

// Deletes the account only after the typed password has passed a new sign-in, so an open session
// alone is not enough. The dialog uses the dangerous look.
Future<void> SettingsScreen::deleteAccount() {
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  QPointer<SettingsScreen> self(this);
  Future<std::optional<QString>> asking =
      askPassword(this, {.name = QStringLiteral("deleteAccountDialog"),
                         .title = l10n->deleteAccount,
                         .text = l10n->deleteAccountConfirm,
                         .label = l10n->deleteAccountPassword,
                         .help = l10n->deleteAccountPasswordHint,
                         .confirm = texts::deleteAccount.in(*l10n),
                         .confirmName = QStringLiteral("deleteConfirm"),
                         .dangerous = true},
                  *l10n);
  const std::optional<QString> typed = co_await asking;
  // Closing the dialog stops here, before anything is sent.
  if (!typed || !self) co_return;
  // Read after the wait, so the password is checked against the user who is signed in now.
  const std::optional<AppUser> user = container->read(currentUserProvider);
  if (user) {
    Future<bool> checking = signInThroughAuth(*container, user->email, *typed);
    if (co_await checking) {
      Future<bool> deleting = deleteOwnAccountThroughAuth(*container);
      co_await deleting;
      co_return;
    }
  }
  // Reached when the sign-in failed or nobody is signed in; a sign-in that succeeded has returned
  // above.
  if (self) showSnackBar(self, l10n->deleteAccountWrongPassword);
}

}  // namespace vt
