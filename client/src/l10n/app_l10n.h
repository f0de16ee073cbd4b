#pragma once

#include <QString>
#include <memory>

namespace vt {

// The three languages of the interface.
enum class AppLanguage { en, sq, sr };

// The shared texts of the active language. One implementation per language;
// each returns its language's constant for every text.
class AppL10n {
 public:
  explicit AppL10n(QString localeName) : localeName_(std::move(localeName)) {}
  virtual ~AppL10n() = default;

  // "en", "sq" or "sr": the locale the texts serve; counted texts pick their
  // plural form by it.
  const QString& localeName() const { return localeName_; }
  virtual AppLanguage language() const = 0;

  // One function per text key. Two keys carry a trailing underscore because
  // their plain name is taken: delete_ (a keyword) and language_ (the
  // language() above).

  // Common words and actions
  virtual QString save() const = 0;
  virtual QString cancel() const = 0;
  virtual QString delete_() const = 0;
  virtual QString change() const = 0;
  virtual QString search() const = 0;
  virtual QString status() const = 0;
  virtual QString date() const = 0;
  virtual QString from() const = 0;
  virtual QString description() const = 0;
  virtual QString lines() const = 0;
  virtual QString total() const = 0;
  virtual QString never() const = 0;
  virtual QString plate() const = 0;

  // Company identity
  virtual QString whoIsClient() const = 0;
  virtual QString companyName() const = 0;
  virtual QString legalForm() const = 0;
  virtual QString nui() const = 0;
  virtual QString nuiHint() const = 0;
  virtual QString noNuiYet() const = 0;
  virtual QString fiscalNumber() const = 0;
  virtual QString vatRegistered() const = 0;
  virtual QString vatNumber() const = 0;
  virtual QString exemptSales() const = 0;
  virtual QString bankName() const = 0;
  virtual QString iban() const = 0;
  virtual QString address() const = 0;
  virtual QString city() const = 0;
  virtual QString phone() const = 0;
  virtual QString email() const = 0;
  virtual QString unitsTitle() const = 0;
  virtual QString applyNote() const = 0;
  virtual QString applyNoteHint() const = 0;
  virtual QString applyWelcomeHint() const = 0;
  virtual QString settingsNoCompany() const = 0;

  // Business-unit activities
  virtual QString actRetail() const = 0;
  virtual QString actMarket() const = 0;
  virtual QString actWholesale() const = 0;
  virtual QString actCatering() const = 0;
  virtual QString actServices() const = 0;
  virtual QString actBeauty() const = 0;
  virtual QString actClinic() const = 0;
  virtual QString actPharmacy() const = 0;
  virtual QString actConstruction() const = 0;
  virtual QString actVehicles() const = 0;
  virtual QString actParts() const = 0;
  virtual QString actWarehouse() const = 0;

  // Ledger, cards and open items
  virtual QString account() const = 0;
  virtual QString debit() const = 0;
  virtual QString credit() const = 0;
  virtual QString balance() const = 0;
  virtual QString openingBalance() const = 0;
  virtual QString previousBalance() const = 0;
  virtual QString closingBalance() const = 0;
  virtual QString reference() const = 0;
  virtual QString transaction() const = 0;
  virtual QString paymentMethod() const = 0;
  virtual QString bankTransfer() const = 0;
  virtual QString cardPayment() const = 0;
  virtual QString cash() const = 0;
  virtual QString currency() const = 0;
  virtual QString supplierInvoiceShort() const = 0;
  virtual QString theyOweUs() const = 0;
  virtual QString weOweThem() const = 0;
  virtual QString outstanding() const = 0;

  // Settings: office profile and office mode
  virtual QString officeProfile() const = 0;
  virtual QString officeProfileHint() const = 0;
  virtual QString officeName() const = 0;
  virtual QString officeNameExplain() const = 0;
  virtual QString fullName() const = 0;
  virtual QString officeModeTitle() const = 0;
  virtual QString officeModeHint() const = 0;
  virtual QString profileSaved() const = 0;
  virtual QString taxRates() const = 0;
  virtual QString notVatRegisteredShort() const = 0;
  virtual QString regimeRealShort() const = 0;
  virtual QString regimePresumptiveShort() const = 0;

  // Settings: banks and sender e-mail
  virtual QString secBanks() const = 0;
  virtual QString banksHint() const = 0;
  virtual QString addBank() const = 0;
  virtual QString restoreDefaultBanks() const = 0;
  virtual QString emailHint() const = 0;

  // Settings: preferences and reminders
  virtual QString appearance() const = 0;
  virtual QString language_() const = 0;
  virtual QString themeLight() const = 0;
  virtual QString themeDark() const = 0;
  virtual QString themeSystem() const = 0;
  virtual QString backendLabel() const = 0;
  virtual QString backendLocal() const = 0;
  virtual QString backendSupabase() const = 0;
  virtual QString notifications() const = 0;
  virtual QString remindByEmail() const = 0;
  virtual QString remindByEmailHint() const = 0;
  virtual QString remindDaysBefore() const = 0;

  // Settings: account
  virtual QString accountTitle() const = 0;
  virtual QString accountHint() const = 0;
  virtual QString newPassword() const = 0;
  virtual QString leaveBlankPassword() const = 0;
  virtual QString saveAccount() const = 0;
  virtual QString accountSaved() const = 0;
  virtual QString signOut() const = 0;
  virtual QString about() const = 0;
  virtual QString aboutExplain() const = 0;
  virtual QString termsOfUse() const = 0;
  virtual QString privacyPolicy() const = 0;
  virtual QString dangerZone() const = 0;
  virtual QString deleteAccount() const = 0;
  virtual QString deleteAccountExplain() const = 0;
  virtual QString deleteAccountConfirm() const = 0;
  virtual QString deleteAccountPassword() const = 0;
  virtual QString deleteAccountPasswordHint() const = 0;
  virtual QString deleteAccountWrongPassword() const = 0;

  // Settings: this device
  virtual QString secDevice() const = 0;
  virtual QString autoLogout() const = 0;
  virtual QString autoLogoutHint() const = 0;

  // Texts built from values. n is written in plain digits.
  virtual QString minutesShort(int n) const = 0;
  // n is whole hours (minutes divided by 60).
  virtual QString hoursShort(int n) const = 0;
  virtual QString remindDays(int n) const = 0;
  virtual QString versionLabel(const QString& version) const = 0;
  virtual QString minimumWageFrom(const QString& date, const QString& amount) const = 0;

 private:
  QString localeName_;
};


// True for the language codes that have an implementation: "en", "sq", "sr".
bool isSupportedLocale(const QString& languageCode);

// The implementation for a language code; any code but "en", "sq" and "sr"
// throws std::invalid_argument naming it.
std::shared_ptr<const AppL10n> lookupAppL10n(const QString& languageCode);

}  // namespace vt

// Callers of this header use the three implementations too. Each of them
// includes this header first, so the base class is complete there.
#include "l10n/app_l10n_en.h"
#include "l10n/app_l10n_sq.h"
#include "l10n/app_l10n_sr.h"
