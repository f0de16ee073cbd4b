/*
 * Holds the English texts and the short phrases built from a number or a string. englishTexts
 * fills one AppL10nTexts, the constructor hands it to the base class together with the code "en",
 * and callers then read the plain texts as members. The phrase functions change no state; only
 * remindDays uses the locale name, to choose between singular and plural. A text added here needs
 * its member in AppL10nTexts and its counterpart in the other languages.
 */
#include "platform/l10n/app_l10n_en.h"

#include "platform/config/app_config.h"

#include "platform/l10n/plural.h"

namespace vt {
namespace {

// Builds the whole set by value for the constructor, its one caller. Being a free function, it
// runs before the AppL10nEn object exists and cannot depend on it. The entries are fixed literals
// except emailHint, which is joined around AppConfig::senderEmail() at that moment: an instance
// keeps the address it was built with. The spaces on both sides of the address belong to the
// literals, so trimming either one runs the words together.
AppL10nTexts englishTexts() {
  // Designated initialisers have to follow the order in which AppL10nTexts declares its members,
  // so a new entry goes at the same place in both. Leaving a member out is no error to the
  // language: it takes its default value, and no other language's text steps in. delete_ carries
  // the underscore because delete is a C++ keyword.
  return {
      .save = QStringLiteral("Save"),
      .cancel = QStringLiteral("Cancel"),
      .delete_ = QStringLiteral("Delete"),
      .change = QStringLiteral("Change"),
      .search = QStringLiteral("Search"),
      .status = QStringLiteral("Status"),
      .date = QStringLiteral("Date"),
      .from = QStringLiteral("From"),
      .description = QStringLiteral("Description"),
      .lines = QStringLiteral("Lines"),
      .total = QStringLiteral("Total"),
      .never = QStringLiteral("Never"),
      .plate = QStringLiteral("Plate"),

      .whoIsClient = QStringLiteral("Who is the new client?"),
      .companyName = QStringLiteral("Company name"),
      .legalForm = QStringLiteral("Legal form"),
      .nui = QStringLiteral("NUI"),
      .nuiHint = QStringLiteral("Start typing the name and pick it from the ARBK register: the NUI, town and legal form fill in. Not found? Type them yourself."),
      .noNuiYet = QStringLiteral("No NUI yet? Continue without it"),
      .fiscalNumber = QStringLiteral("Fiscal number"),
      .vatRegistered = QStringLiteral("Registered for VAT"),
      .vatNumber = QStringLiteral("VAT number"),
      .exemptSales = QStringLiteral("Exempt / 0 %"),
      .bankName = QStringLiteral("Bank"),
      .iban = QStringLiteral("IBAN"),
      .address = QStringLiteral("Address"),
      .city = QStringLiteral("City"),
      .phone = QStringLiteral("Phone"),
      .email = QStringLiteral("Email"),
      .unitsTitle = QStringLiteral("Business units"),
      .applyNote = QStringLiteral("Note for Vantorel"),
      .applyNoteHint = QStringLiteral("Anything we should know: two units, a new VAT number…"),
      .applyWelcomeHint = QStringLiteral("Vantorel reviews the application and opens the company, usually the same day. We let you know by e-mail."),
      .settingsNoCompany = QStringLiteral("Your company shows here once its application is approved."),

      .actRetail = QStringLiteral("Retail"),
      .actMarket = QStringLiteral("Market"),
      .actWholesale = QStringLiteral("Wholesale"),
      .actCatering = QStringLiteral("Food and drink"),
      .actServices = QStringLiteral("Services"),
      .actBeauty = QStringLiteral("Beauty and care"),
      .actClinic = QStringLiteral("Healthcare"),
      .actPharmacy = QStringLiteral("Pharmacy"),
      .actConstruction = QStringLiteral("Construction"),
      .actVehicles = QStringLiteral("Vehicles"),
      .actParts = QStringLiteral("Auto parts"),
      .actWarehouse = QStringLiteral("Warehouse"),

      .account = QStringLiteral("Account"),
      .debit = QStringLiteral("Debit"),
      .credit = QStringLiteral("Credit"),
      .balance = QStringLiteral("Balance"),
      .openingBalance = QStringLiteral("Opening balance"),
      .previousBalance = QStringLiteral("Balance before"),
      .closingBalance = QStringLiteral("Closing balance"),
      .reference = QStringLiteral("Document"),
      .transaction = QStringLiteral("Transaction"),
      .paymentMethod = QStringLiteral("Paid via"),
      .bankTransfer = QStringLiteral("Bank"),
      .cardPayment = QStringLiteral("Card"),
      .cash = QStringLiteral("Cash"),
      .currency = QStringLiteral("Currency"),
      .supplierInvoiceShort = QStringLiteral("Supplier invoice"),
      .theyOweUs = QStringLiteral("They owe us"),
      .weOweThem = QStringLiteral("We owe them"),
      .outstanding = QStringLiteral("Outstanding"),

      .officeProfile = QStringLiteral("Office profile"),
      .officeProfileHint = QStringLiteral("The office name appears on reports and in emails; your name on what you sign."),
      .officeName = QStringLiteral("Office name"),
      .officeNameExplain = QStringLiteral("The accounting office or the person keeping the books. It appears on reports."),
      .fullName = QStringLiteral("Full name"),
      .officeModeTitle = QStringLiteral("Accounting office"),
      .officeModeHint = QStringLiteral("Keep the books for other businesses too: Clients, the office board and declarations per client open up. Off, the account sees only its own business."),
      .profileSaved = QStringLiteral("Profile saved"),
      .taxRates = QStringLiteral("Tax rates in use"),
      .notVatRegisteredShort = QStringLiteral("not in VAT"),
      .regimeRealShort = QStringLiteral("on profit (real income)"),
      .regimePresumptiveShort = QStringLiteral("of turnover (presumptive)"),

      .secBanks = QStringLiteral("Banks"),
      .banksHint = QStringLiteral("Your office's bank list: a client's bank field suggests these as you type. Add, rename or remove."),
      .addBank = QStringLiteral("Add a bank"),
      .restoreDefaultBanks = QStringLiteral("Restore the licensed banks"),
      .emailHint = QStringLiteral("Invoices go out from ") + AppConfig::senderEmail() +
                   QStringLiteral(" with the client's address as reply-to, so answers reach the client. Sending from your own mailbox is not available yet."),

      .appearance = QStringLiteral("Appearance"),
      .language = QStringLiteral("Language"),
      .themeLight = QStringLiteral("Light"),
      .themeDark = QStringLiteral("Dark"),
      .themeSystem = QStringLiteral("System"),
      .backendLabel = QStringLiteral("Backend"),
      .backendLocal = QStringLiteral("Demo data (in memory)"),
      .backendSupabase = QStringLiteral("Live"),
      .notifications = QStringLiteral("Notifications"),
      .remindByEmail = QStringLiteral("Email me before deadlines"),
      .remindByEmailHint = QStringLiteral("One email per deadline (TV, WM, WR, QL, CD) for every company of the office: a few days before and on the day. Push notifications on the phone are not available yet."),
      .remindDaysBefore = QStringLiteral("Days before the deadline"),

      .accountTitle = QStringLiteral("Sign-in account"),
      .accountHint = QStringLiteral("Change the email you sign in with or set a new password. A new email takes effect once you confirm it from the message it receives."),
      .newPassword = QStringLiteral("New password"),
      .leaveBlankPassword = QStringLiteral("Leave blank to keep the current one"),
      .saveAccount = QStringLiteral("Save account"),
      .accountSaved = QStringLiteral("Account updated"),
      .signOut = QStringLiteral("Sign out"),
      .about = QStringLiteral("About"),
      .aboutExplain = QStringLiteral("Your books stay yours: no ads, no tracking, servers in the European Union."),
      .termsOfUse = QStringLiteral("Terms of use"),
      .privacyPolicy = QStringLiteral("Privacy policy"),
      .dangerZone = QStringLiteral("Danger zone"),
      .deleteAccount = QStringLiteral("Delete account"),
      .deleteAccountExplain = QStringLiteral("Deletes your firm, every company and all books. Cannot be undone."),
      .deleteAccountConfirm = QStringLiteral("Delete everything?"),
      .deleteAccountPassword = QStringLiteral("Your password"),
      .deleteAccountPasswordHint = QStringLiteral("Type the password you sign in with to confirm."),
      .deleteAccountWrongPassword = QStringLiteral("The password is wrong. Nothing was deleted."),

      .secDevice = QStringLiteral("This device"),
      .autoLogout = QStringLiteral("Automatic sign-out"),
      .autoLogoutHint = QStringLiteral("When this device sits idle for this long, the session ends. Applies to this device only, not to the account."),
  };
}

}  // namespace

// The code has to be the one lookupAppL10n maps to this class: remindDays hands it on to plural,
// so another code here would count days by another language's rules.
AppL10nEn::AppL10nEn() : AppL10n(QStringLiteral("en"), englishTexts()) {}

// Takes the minutes as they are, with no conversion to hours: 90 gives "90 min". QString::number
// groups no digits, so 1500 gives "1500 min".
QString AppL10nEn::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
// The caller has already divided by 60: 150 minutes come in as 2 and read "2 h", and the other 30
// minutes are not in this text.
QString AppL10nEn::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" h"); }

// The one English phrase here with two forms: "min" and "h" stay the same for every count, while
// "day" does not. With 1 the text is "1 day", with 3 it is "3 days".
QString AppL10nEn::remindDays(int n) const {
  // %n marks where the count goes and has to stand in both forms, or the chosen text would lack
  // its number.
  return plural(localeName(), n,
                {.one = QStringLiteral("%n day"),
                 .other = QStringLiteral("%n days")});
}

// Puts the version in as it was passed, with no "v" added or taken off: "2.1" gives "Version 2.1".
QString AppL10nEn::versionLabel(const QString& version) const { return QStringLiteral("Version ") + version; }

// Both values arrive as finished text, so the date format and the currency sign are the caller's:
// "1 May" and "300 €" give "from 1 May: 300 €". Plain joining also leaves a "%1" inside a value as
// it is, where chained arg calls would replace it.
QString AppL10nEn::minimumWageFrom(const QString& date, const QString& amount) const {
  return QStringLiteral("from ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
