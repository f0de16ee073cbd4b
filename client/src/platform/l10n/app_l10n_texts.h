#pragma once

#include <QString>

namespace vt {

// The plain texts of the interface, one member per key. Each language's
// AppL10n subclass fills every member in its constructor. delete_ carries a
// trailing underscore because delete is a keyword.
struct AppL10nTexts {
  // Common words and actions
  QString save;
  QString cancel;
  QString delete_;
  QString change;
  QString search;
  QString status;
  QString date;
  QString from;
  QString description;
  QString lines;
  QString total;
  QString never;
  QString plate;

  // Company identity
  QString whoIsClient;
  QString companyName;
  QString legalForm;
  QString nui;
  QString nuiHint;
  QString noNuiYet;
  QString fiscalNumber;
  QString vatRegistered;
  QString vatNumber;
  QString exemptSales;
  QString bankName;
  QString iban;
  QString address;
  QString city;
  QString phone;
  QString email;
  QString unitsTitle;
  QString applyNote;
  QString applyNoteHint;
  QString applyWelcomeHint;
  QString settingsNoCompany;

  // Business-unit activities
  QString actRetail;
  QString actMarket;
  QString actWholesale;
  QString actCatering;
  QString actServices;
  QString actBeauty;
  QString actClinic;
  QString actPharmacy;
  QString actConstruction;
  QString actVehicles;
  QString actParts;
  QString actWarehouse;

  // Ledger, cards and open items
  QString account;
  QString debit;
  QString credit;
  QString balance;
  QString openingBalance;
  QString previousBalance;
  QString closingBalance;
  QString reference;
  QString transaction;
  QString paymentMethod;
  QString bankTransfer;
  QString cardPayment;
  QString cash;
  QString currency;
  QString supplierInvoiceShort;
  QString theyOweUs;
  QString weOweThem;
  QString outstanding;

  // Settings: office profile and office mode
  QString officeProfile;
  QString officeProfileHint;
  QString officeName;
  QString officeNameExplain;
  QString fullName;
  QString officeModeTitle;
  QString officeModeHint;
  QString profileSaved;
  QString taxRates;
  QString notVatRegisteredShort;
  QString regimeRealShort;
  QString regimePresumptiveShort;

  // Settings: banks and sender e-mail
  QString secBanks;
  QString banksHint;
  QString addBank;
  QString restoreDefaultBanks;
  QString emailHint;

  // Settings: preferences and reminders
  QString appearance;
  QString language;
  QString themeLight;
  QString themeDark;
  QString themeSystem;
  QString backendLabel;
  QString backendLocal;
  QString backendSupabase;
  QString notifications;
  QString remindByEmail;
  QString remindByEmailHint;
  QString remindDaysBefore;

  // Settings: account
  QString accountTitle;
  QString accountHint;
  QString newPassword;
  QString leaveBlankPassword;
  QString saveAccount;
  QString accountSaved;
  QString signOut;
  QString about;
  QString aboutExplain;
  QString termsOfUse;
  QString privacyPolicy;
  QString dangerZone;
  QString deleteAccount;
  QString deleteAccountExplain;
  QString deleteAccountConfirm;
  QString deleteAccountPassword;
  QString deleteAccountPasswordHint;
  QString deleteAccountWrongPassword;

  // Settings: this device
  QString secDevice;
  QString autoLogout;
  QString autoLogoutHint;
};

}  // namespace vt
