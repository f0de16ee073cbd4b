/*
 * Declares the Serbian set of interface texts as a concrete kind of AppL10n. Code that holds the
 * base type asks for a text by method and reaches the Serbian wording through virtual dispatch.
 * The class adds no fields of its own: the constructor hands the locale name to the base, and the
 * methods are const, so reading a text changes nothing in the object.
 */
#pragma once

#include "l10n/app_l10n.h"

namespace vt {

// Each text is declared here and defined in the source file. "override" makes the compiler reject
// a method whose name or signature no longer matches the base, so a text renamed there can't
// quietly stay behind here.
class AppL10nSr : public AppL10n {
 public:
  // The name given to the base selects the language's number rules when remindDays() passes
  // localeName() to plural(). It has to name the same language as language() below.
  AppL10nSr() : AppL10n(QStringLiteral("sr")) {}
  // Identifies the language to code, as an enum value; it isn't a text to show.
  AppLanguage language() const override { return AppLanguage::sr; }

  QString save() const override;
  QString cancel() const override;
  QString delete_() const override;
  QString change() const override;
  QString search() const override;
  QString status() const override;
  QString date() const override;
  QString from() const override;
  QString description() const override;
  QString lines() const override;
  QString total() const override;
  QString never() const override;
  QString plate() const override;
  QString whoIsClient() const override;
  QString companyName() const override;
  QString legalForm() const override;
  QString nui() const override;
  QString nuiHint() const override;
  QString noNuiYet() const override;
  QString fiscalNumber() const override;
  QString vatRegistered() const override;
  QString vatNumber() const override;
  QString exemptSales() const override;
  QString bankName() const override;
  QString iban() const override;
  QString address() const override;
  QString city() const override;
  QString phone() const override;
  QString email() const override;
  QString unitsTitle() const override;
  QString applyNote() const override;
  QString applyNoteHint() const override;
  QString applyWelcomeHint() const override;
  QString settingsNoCompany() const override;
  QString actRetail() const override;
  QString actMarket() const override;
  QString actWholesale() const override;
  QString actCatering() const override;
  QString actServices() const override;
  QString actBeauty() const override;
  QString actClinic() const override;
  QString actPharmacy() const override;
  QString actConstruction() const override;
  QString actVehicles() const override;
  QString actParts() const override;
  QString actWarehouse() const override;
  // The ledger account; the texts for the sign-in account begin at accountTitle().
  QString account() const override;
  QString debit() const override;
  QString credit() const override;
  QString balance() const override;
  QString openingBalance() const override;
  QString previousBalance() const override;
  QString closingBalance() const override;
  QString reference() const override;
  QString transaction() const override;
  QString paymentMethod() const override;
  QString bankTransfer() const override;
  QString cardPayment() const override;
  QString cash() const override;
  QString currency() const override;
  QString supplierInvoiceShort() const override;
  QString theyOweUs() const override;
  QString weOweThem() const override;
  QString outstanding() const override;
  QString officeProfile() const override;
  QString officeProfileHint() const override;
  QString officeName() const override;
  QString officeNameExplain() const override;
  QString fullName() const override;
  QString officeModeTitle() const override;
  QString officeModeHint() const override;
  QString profileSaved() const override;
  QString taxRates() const override;
  QString notVatRegisteredShort() const override;
  QString regimeRealShort() const override;
  QString regimePresumptiveShort() const override;
  QString secBanks() const override;
  QString banksHint() const override;
  QString addBank() const override;
  QString restoreDefaultBanks() const override;
  // Not a fixed string: the sender address is read from AppConfig on each call.
  QString emailHint() const override;
  QString appearance() const override;
  // The underscore keeps this label apart from language(), which returns the enum. C++ can't
  // overload on the return type alone, so the two couldn't share a name.
  QString language_() const override;
  QString themeLight() const override;
  QString themeDark() const override;
  QString themeSystem() const override;
  QString backendLabel() const override;
  QString backendLocal() const override;
  QString backendSupabase() const override;
  QString notifications() const override;
  QString remindByEmail() const override;
  QString remindByEmailHint() const override;
  QString remindDaysBefore() const override;
  QString accountTitle() const override;
  QString accountHint() const override;
  QString newPassword() const override;
  QString leaveBlankPassword() const override;
  QString saveAccount() const override;
  QString accountSaved() const override;
  QString signOut() const override;
  QString about() const override;
  QString aboutExplain() const override;
  QString termsOfUse() const override;
  QString privacyPolicy() const override;
  QString dangerZone() const override;
  QString deleteAccount() const override;
  QString deleteAccountExplain() const override;
  QString deleteAccountConfirm() const override;
  QString deleteAccountPassword() const override;
  QString deleteAccountPasswordHint() const override;
  QString deleteAccountWrongPassword() const override;
  QString secDevice() const override;
  QString autoLogout() const override;
  QString autoLogoutHint() const override;

  // The texts from here down take arguments and build a new string on each call.
  QString minutesShort(int n) const override;
  QString hoursShort(int n) const override;
  // Unlike the two above, whose unit never changes, this one needs a plural form for its noun.
  QString remindDays(int n) const override;
  QString versionLabel(const QString& version) const override;
  // Expects a date and an amount already formatted for display, in that order.
  QString minimumWageFrom(const QString& date, const QString& amount) const override;
};

}  // namespace vt
