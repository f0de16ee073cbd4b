/*
 * Declares the settings page as a single widget whose sections are built by functions that return
 * a QWidget and brought up to date by separate refresh functions. Labels, fields and buttons are
 * kept as member pointers, so a refresh can reach them without building the page again. The
 * refresh functions for single sections take the texts as an argument, and two of them also take a
 * company that may be absent. Flags and ids beside the pointers record what has been filled,
 * looked up or shown so far.
 */
#pragma once

#include <map>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/settings/domain/settings_section.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

// Pointers to these classes need no full definition, so a file that includes this header does not
// pull in their headers.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppToggleRow;
class CompanyInkPanel;
class CompanyProfilePanel;
class FactsCard;
class FormField;
class PageHeader;

// The signed-in user's settings, one section at a time: the list of
// sections at the left (chips above on a compact window) and the chosen one
// beside it. An owner sees six sections and starts on "Company"; everybody
// else sees eight and starts on "Office". Fields are filled from the user
// and the firm once each, so what is typed is never overwritten.
class SettingsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  void showSection(SettingsSection section);
  // Answers office as long as section_ is empty, so this value alone does not tell whether a
  // section has been set yet.
  SettingsSection section() const { return section_.value_or(SettingsSection::office); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Nav {
    QPushButton* side = nullptr;
    QPushButton* chip = nullptr;
  };

  void build();
  void refresh();
  void seed();
  // The result can be empty, and refreshOffice and refreshCompany accept an optional company to
  // match.
  std::optional<Company> ownCompany(bool isOwner);
  void lookUpOfficeCompany();
  void arrange();
  QWidget* sectionPage(SettingsSection section, QWidget* content);

  QWidget* buildOffice();
  QWidget* buildCompany(SettingsSection section);
  QWidget* buildBanks();
  QWidget* buildEmail();
  QWidget* buildPreferences();
  QWidget* buildAccount();
  QWidget* buildDevice();
  void refreshOffice(const AppL10n& l10n, const std::optional<Company>& company);
  void refreshCompany(const AppL10n& l10n, const std::optional<Company>& company);
  void refreshBanks(const AppL10n& l10n);
  void refreshTexts(const AppL10n& l10n);

  // These return futures, so the work may still be going on when the call returns.
  Future<void> saveProfile();
  Future<void> saveAccount();
  Future<void> deleteAccount();
  // current may be empty, so an edit can start without an existing entry.
  Future<void> editBank(std::optional<QString> current);
  Future<void> saveBanks(QStringList banks);

  // Held by value, which is why watcher.h is included instead of the class being declared above.
  Watcher watcher_;
  // Empty until a section is set, which keeps "none yet" apart from office.
  std::optional<SettingsSection> section_;
  // Two flags, so that filling the fields from one source does not mark the other as done.
  bool userSeeded_ = false;
  bool officeNameSeeded_ = false;
  bool lookupStarted_ = false;
  bool noOfficeCompany_ = false;
  std::optional<QString> foundOfficeCompanyId_;
  std::optional<QString> teamId_;
  QString seededEmail_;
  QStringList shownBanks_;
  bool busy_ = false;

  PageHeader* header_ = nullptr;
  QWidget* side_ = nullptr;
  QLabel* sidesCaption_ = nullptr;
  QWidget* chips_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  // Sorted by section value, while listed_ keeps a sequence of its own. Indexing with a section
  // that has no entry yet inserts one with two null buttons.
  std::map<SettingsSection, Nav> nav_;
  std::map<SettingsSection, QWidget*> sectionPages_;
  QList<SettingsSection> listed_;

  // Office
  QWidget* officeModeCard_ = nullptr;
  AppToggleRow* officeMode_ = nullptr;
  QLabel* officeProfileTitle_ = nullptr;
  QLabel* officeProfileHint_ = nullptr;
  FormField* officeName_ = nullptr;
  QLabel* officeNameHelp_ = nullptr;
  FormField* fullName_ = nullptr;
  FormField* profileEmail_ = nullptr;
  QPushButton* saveProfile_ = nullptr;
  QLabel* taxTitle_ = nullptr;
  QVBoxLayout* factsHolder_ = nullptr;
  FactsCard* facts_ = nullptr;
  // Company and stamp
  std::map<SettingsSection, QVBoxLayout*> companyHolders_;
  // Kept per section because buildCompany is told which section it builds, while there is a single
  // pointer for each panel below.
  std::map<SettingsSection, QWidget*> waits_;
  std::map<SettingsSection, QLabel*> noCompany_;
  CompanyProfilePanel* profilePanel_ = nullptr;
  CompanyInkPanel* inkPanel_ = nullptr;
  QString panelsCompanyId_;
  // Banks
  QLabel* banksTitle_ = nullptr;
  QPushButton* addBank_ = nullptr;
  QLabel* banksHint_ = nullptr;
  QVBoxLayout* bankRows_ = nullptr;
  QPushButton* restoreBanks_ = nullptr;
  // Email
  QLabel* emailHint_ = nullptr;
  QLabel* senderLine_ = nullptr;
  // Preferences
  QLabel* appearanceTitle_ = nullptr;
  QLabel* languageLabel_ = nullptr;
  QList<QPushButton*> languages_;
  QList<QPushButton*> themes_;
  QLabel* backendLine_ = nullptr;
  QLabel* notificationsTitle_ = nullptr;
  AppToggleRow* remindByEmail_ = nullptr;
  QLabel* remindDaysLabel_ = nullptr;
  QComboBox* remindDays_ = nullptr;
  // Account
  QLabel* accountTitle_ = nullptr;
  QLabel* accountHint_ = nullptr;
  FormField* signInEmail_ = nullptr;
  FormField* newPassword_ = nullptr;
  QLabel* newPasswordHelp_ = nullptr;
  QPushButton* saveAccount_ = nullptr;
  QPushButton* signOut_ = nullptr;
  QLabel* aboutTitle_ = nullptr;
  QLabel* aboutText_ = nullptr;
  QPushButton* privacy_ = nullptr;
  QPushButton* terms_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* dangerTitle_ = nullptr;
  QLabel* dangerText_ = nullptr;
  QPushButton* deleteAccount_ = nullptr;
  // Device
  QLabel* deviceTitle_ = nullptr;
  QLabel* autoLogoutTitle_ = nullptr;
  QLabel* autoLogoutHint_ = nullptr;
  QComboBox* autoLogout_ = nullptr;
};

}  // namespace vt
