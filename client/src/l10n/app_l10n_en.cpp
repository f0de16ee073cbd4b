/*
 * Supplies the English wording behind the AppL10n interface, so code holding an AppL10n gets its
 * text through a virtual call without knowing the language. Most methods hand back a fixed
 * QStringLiteral, whose characters are built into the program, so a call needs no conversion or
 * heap copy. The rest assemble their text on each call, from the configured sender address or from
 * their arguments. Counted days go through plural() together with the locale name kept in the base
 * class. Nothing here changes state, so the methods can be called in any order.
 */
#include "l10n/app_l10n_en.h"

#include "core/config/app_config.h"

#include "l10n/plural.h"

namespace vt {

// Each key is a pure virtual in AppL10n, so a new one needs a definition here and in the other
// language classes; a class that lacks one stays abstract and cannot be created.
QString AppL10nEn::save() const { return QStringLiteral("Save"); }
QString AppL10nEn::cancel() const { return QStringLiteral("Cancel"); }
QString AppL10nEn::delete_() const { return QStringLiteral("Delete"); }
QString AppL10nEn::change() const { return QStringLiteral("Change"); }
QString AppL10nEn::search() const { return QStringLiteral("Search"); }
QString AppL10nEn::status() const { return QStringLiteral("Status"); }
QString AppL10nEn::date() const { return QStringLiteral("Date"); }
QString AppL10nEn::from() const { return QStringLiteral("From"); }
QString AppL10nEn::description() const { return QStringLiteral("Description"); }
QString AppL10nEn::lines() const { return QStringLiteral("Lines"); }
QString AppL10nEn::total() const { return QStringLiteral("Total"); }
QString AppL10nEn::never() const { return QStringLiteral("Never"); }
QString AppL10nEn::plate() const { return QStringLiteral("Plate"); }

QString AppL10nEn::whoIsClient() const { return QStringLiteral("Who is the new client?"); }
QString AppL10nEn::companyName() const { return QStringLiteral("Company name"); }
QString AppL10nEn::legalForm() const { return QStringLiteral("Legal form"); }
QString AppL10nEn::nui() const { return QStringLiteral("NUI"); }
// Promises that picking a register entry fills in three things: NUI, town and legal form. If the
// form comes to fill more or fewer, this sentence has to follow, and so does its Albanian
// counterpart.
QString AppL10nEn::nuiHint() const { return QStringLiteral("Start typing the name and pick it from the ARBK register: the NUI, town and legal form fill in. Not found? Type them yourself."); }
QString AppL10nEn::noNuiYet() const { return QStringLiteral("No NUI yet? Continue without it"); }
QString AppL10nEn::fiscalNumber() const { return QStringLiteral("Fiscal number"); }
QString AppL10nEn::vatRegistered() const { return QStringLiteral("Registered for VAT"); }
QString AppL10nEn::vatNumber() const { return QStringLiteral("VAT number"); }
QString AppL10nEn::exemptSales() const { return QStringLiteral("Exempt / 0 %"); }
QString AppL10nEn::bankName() const { return QStringLiteral("Bank"); }
QString AppL10nEn::iban() const { return QStringLiteral("IBAN"); }
QString AppL10nEn::address() const { return QStringLiteral("Address"); }
QString AppL10nEn::city() const { return QStringLiteral("City"); }
QString AppL10nEn::phone() const { return QStringLiteral("Phone"); }
QString AppL10nEn::email() const { return QStringLiteral("Email"); }
QString AppL10nEn::unitsTitle() const { return QStringLiteral("Business units"); }
QString AppL10nEn::applyNote() const { return QStringLiteral("Note for Vantorel"); }
QString AppL10nEn::applyNoteHint() const { return QStringLiteral("Anything we should know: two units, a new VAT number…"); }
QString AppL10nEn::applyWelcomeHint() const { return QStringLiteral("Vantorel reviews the application and opens the company, usually the same day. We let you know by e-mail."); }
QString AppL10nEn::settingsNoCompany() const { return QStringLiteral("Your company shows here once its application is approved."); }

QString AppL10nEn::actRetail() const { return QStringLiteral("Retail"); }
QString AppL10nEn::actMarket() const { return QStringLiteral("Market"); }
QString AppL10nEn::actWholesale() const { return QStringLiteral("Wholesale"); }
QString AppL10nEn::actCatering() const { return QStringLiteral("Food and drink"); }
QString AppL10nEn::actServices() const { return QStringLiteral("Services"); }
QString AppL10nEn::actBeauty() const { return QStringLiteral("Beauty and care"); }
QString AppL10nEn::actClinic() const { return QStringLiteral("Healthcare"); }
QString AppL10nEn::actPharmacy() const { return QStringLiteral("Pharmacy"); }
QString AppL10nEn::actConstruction() const { return QStringLiteral("Construction"); }
QString AppL10nEn::actVehicles() const { return QStringLiteral("Vehicles"); }
QString AppL10nEn::actParts() const { return QStringLiteral("Auto parts"); }
QString AppL10nEn::actWarehouse() const { return QStringLiteral("Warehouse"); }

QString AppL10nEn::account() const { return QStringLiteral("Account"); }
QString AppL10nEn::debit() const { return QStringLiteral("Debit"); }
QString AppL10nEn::credit() const { return QStringLiteral("Credit"); }
QString AppL10nEn::balance() const { return QStringLiteral("Balance"); }
QString AppL10nEn::openingBalance() const { return QStringLiteral("Opening balance"); }
QString AppL10nEn::previousBalance() const { return QStringLiteral("Balance before"); }
QString AppL10nEn::closingBalance() const { return QStringLiteral("Closing balance"); }
QString AppL10nEn::reference() const { return QStringLiteral("Document"); }
QString AppL10nEn::transaction() const { return QStringLiteral("Transaction"); }
QString AppL10nEn::paymentMethod() const { return QStringLiteral("Paid via"); }
QString AppL10nEn::bankTransfer() const { return QStringLiteral("Bank"); }
QString AppL10nEn::cardPayment() const { return QStringLiteral("Card"); }
QString AppL10nEn::cash() const { return QStringLiteral("Cash"); }
QString AppL10nEn::currency() const { return QStringLiteral("Currency"); }
QString AppL10nEn::supplierInvoiceShort() const { return QStringLiteral("Supplier invoice"); }
// Written from the side of the company whose books are shown: "us" is that company, "they" the
// other party. Swapping this with weOweThem() would show a receivable as a payable.
QString AppL10nEn::theyOweUs() const { return QStringLiteral("They owe us"); }
QString AppL10nEn::weOweThem() const { return QStringLiteral("We owe them"); }
QString AppL10nEn::outstanding() const { return QStringLiteral("Outstanding"); }

QString AppL10nEn::officeProfile() const { return QStringLiteral("Office profile"); }
QString AppL10nEn::officeProfileHint() const { return QStringLiteral("The office name appears on reports and in emails; your name on what you sign."); }
QString AppL10nEn::officeName() const { return QStringLiteral("Office name"); }
QString AppL10nEn::officeNameExplain() const { return QStringLiteral("The accounting office or the person keeping the books. It appears on reports."); }
QString AppL10nEn::fullName() const { return QStringLiteral("Full name"); }
QString AppL10nEn::officeModeTitle() const { return QStringLiteral("Accounting office"); }
QString AppL10nEn::officeModeHint() const { return QStringLiteral("Keep the books for other businesses too: Clients, the office board and declarations per client open up. Off, the account sees only its own business."); }
QString AppL10nEn::profileSaved() const { return QStringLiteral("Profile saved"); }
QString AppL10nEn::taxRates() const { return QStringLiteral("Tax rates in use"); }
// This text and the two regime texts below start in lower case because they read as the tail of a
// phrase, for instance after a rate, and not as labels of their own.
QString AppL10nEn::notVatRegisteredShort() const { return QStringLiteral("not in VAT"); }
QString AppL10nEn::regimeRealShort() const { return QStringLiteral("on profit (real income)"); }
QString AppL10nEn::regimePresumptiveShort() const { return QStringLiteral("of turnover (presumptive)"); }

QString AppL10nEn::secBanks() const { return QStringLiteral("Banks"); }
QString AppL10nEn::banksHint() const { return QStringLiteral("Your office's bank list: a client's bank field suggests these as you type. Add, rename or remove."); }
QString AppL10nEn::addBank() const { return QStringLiteral("Add a bank"); }
QString AppL10nEn::restoreDefaultBanks() const { return QStringLiteral("Restore the licensed banks"); }
QString AppL10nEn::emailHint() const {
  // The address is asked for on each call, so the hint shows what senderEmail() returns at that
  // moment. QStringLiteral accepts only a literal, which is why the sentence is split around the
  // address. The spaces at the inner ends of the two pieces keep it from sticking to the words.
  return QStringLiteral("Invoices go out from ") + AppConfig::senderEmail() +
         QStringLiteral(" with the client's address as reply-to, so answers reach the client. Sending from your own mailbox is not available yet.");
}

QString AppL10nEn::appearance() const { return QStringLiteral("Appearance"); }
QString AppL10nEn::language_() const { return QStringLiteral("Language"); }
QString AppL10nEn::themeLight() const { return QStringLiteral("Light"); }
QString AppL10nEn::themeDark() const { return QStringLiteral("Dark"); }
QString AppL10nEn::themeSystem() const { return QStringLiteral("System"); }
QString AppL10nEn::backendLabel() const { return QStringLiteral("Backend"); }
QString AppL10nEn::backendLocal() const { return QStringLiteral("Demo data (in memory)"); }
QString AppL10nEn::backendSupabase() const { return QStringLiteral("Live"); }
QString AppL10nEn::notifications() const { return QStringLiteral("Notifications"); }
QString AppL10nEn::remindByEmail() const { return QStringLiteral("Email me before deadlines"); }
// The five deadline codes are typed into the text, not taken from a list. Adding or dropping a
// mailed deadline means editing this string and its Albanian counterpart by hand.
QString AppL10nEn::remindByEmailHint() const { return QStringLiteral("One email per deadline (TV, WM, WR, QL, CD) for every company of the office: a few days before and on the day. Push notifications on the phone are not available yet."); }
QString AppL10nEn::remindDaysBefore() const { return QStringLiteral("Days before the deadline"); }

QString AppL10nEn::accountTitle() const { return QStringLiteral("Sign-in account"); }
QString AppL10nEn::accountHint() const { return QStringLiteral("Change the email you sign in with or set a new password. A new email takes effect once you confirm it from the message it receives."); }
QString AppL10nEn::newPassword() const { return QStringLiteral("New password"); }
QString AppL10nEn::leaveBlankPassword() const { return QStringLiteral("Leave blank to keep the current one"); }
QString AppL10nEn::saveAccount() const { return QStringLiteral("Save account"); }
QString AppL10nEn::accountSaved() const { return QStringLiteral("Account updated"); }
QString AppL10nEn::signOut() const { return QStringLiteral("Sign out"); }
QString AppL10nEn::about() const { return QStringLiteral("About"); }
// Tells the user three facts, about ads, tracking and where the servers are. A change in any of
// them makes the sentence untrue until it is edited in each language.
QString AppL10nEn::aboutExplain() const { return QStringLiteral("Your books stay yours: no ads, no tracking, servers in the European Union."); }
QString AppL10nEn::termsOfUse() const { return QStringLiteral("Terms of use"); }
QString AppL10nEn::privacyPolicy() const { return QStringLiteral("Privacy policy"); }
QString AppL10nEn::dangerZone() const { return QStringLiteral("Danger zone"); }
QString AppL10nEn::deleteAccount() const { return QStringLiteral("Delete account"); }
QString AppL10nEn::deleteAccountExplain() const { return QStringLiteral("Deletes your firm, every company and all books. Cannot be undone."); }
QString AppL10nEn::deleteAccountConfirm() const { return QStringLiteral("Delete everything?"); }
QString AppL10nEn::deleteAccountPassword() const { return QStringLiteral("Your password"); }
QString AppL10nEn::deleteAccountPasswordHint() const { return QStringLiteral("Type the password you sign in with to confirm."); }
// The second sentence holds only if the password is checked before anything is removed, so this
// text fits that outcome and not a deletion that stopped partway.
QString AppL10nEn::deleteAccountWrongPassword() const { return QStringLiteral("The password is wrong. Nothing was deleted."); }

QString AppL10nEn::secDevice() const { return QStringLiteral("This device"); }
QString AppL10nEn::autoLogout() const { return QStringLiteral("Automatic sign-out"); }
QString AppL10nEn::autoLogoutHint() const { return QStringLiteral("When this device sits idle for this long, the session ends. Applies to this device only, not to the account."); }

// QString::number() gives plain base-10 digits without grouping, so 1440 reads "1440 min". The
// abbreviation is the same for 1 and for 30, so no plural form has to be chosen. The space that
// parts number and unit belongs to the literal.
QString AppL10nEn::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
// The number arrives already divided: 480 minutes come in as 8 and read "8 h". Whole hours drop
// the remainder, so 90 minutes would come in as 1 and read "1 h".
QString AppL10nEn::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" h"); }

QString AppL10nEn::remindDays(int n) const {
  // The singular spells out its 1, so it fits only a count of exactly 1, which is what English
  // needs; the other form carries %n where the number goes. A count of 1 reads "1 day" and 3 reads
  // "3 days". C++20 wants designators in the order the members are declared, so .one stays before
  // .other.
  return plural(localeName(), n,
                {.one = QStringLiteral("1 day"),
                 .other = QStringLiteral("%n days")});
}

QString AppL10nEn::versionLabel(const QString& version) const { return QStringLiteral("Version ") + version; }

QString AppL10nEn::minimumWageFrom(const QString& date, const QString& amount) const {
  // Both values must come in already formatted for the reader, since nothing is parsed or rounded
  // here. Joining with + leaves a % inside them alone, whereas chained arg() calls could take it
  // for a placeholder. A date "1 January" and an amount "300 €" give "from 1 January: 300 €".
  return QStringLiteral("from ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
