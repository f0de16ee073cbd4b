/*
 * Gives AppL10n its Albanian texts, reached through the virtual calls of the base class. The fixed
 * ones are compile-time UTF-16 literals with many an ë and ç, so the compiler has to read the
 * source as UTF-8 or those letters come out garbled. Where a value takes part, the text is put
 * together during the call: emailHint() reads the configured sender, remindDays() passes its forms
 * and the inherited locale name to plural(), and the others join their arguments to literals. No
 * method depends on an earlier call.
 */
#include "l10n/app_l10n_sq.h"

#include "core/config/app_config.h"

#include "l10n/plural.h"

namespace vt {

// Buttons use the singular, informal imperative, and the hints address the user in the same way
// (yt, jote). A new text in the formal plural would clash with them.
QString AppL10nSq::save() const { return QStringLiteral("Ruaj"); }
QString AppL10nSq::cancel() const { return QStringLiteral("Anulo"); }
QString AppL10nSq::delete_() const { return QStringLiteral("Fshij"); }
QString AppL10nSq::change() const { return QStringLiteral("Ndrysho"); }
QString AppL10nSq::search() const { return QStringLiteral("Kërko"); }
QString AppL10nSq::status() const { return QStringLiteral("Statusi"); }
QString AppL10nSq::date() const { return QStringLiteral("Data"); }
QString AppL10nSq::from() const { return QStringLiteral("Nga"); }
QString AppL10nSq::description() const { return QStringLiteral("Përshkrimi"); }
QString AppL10nSq::lines() const { return QStringLiteral("Rreshtat"); }
QString AppL10nSq::total() const { return QStringLiteral("Gjithsej"); }
QString AppL10nSq::never() const { return QStringLiteral("Asnjëherë"); }
QString AppL10nSq::plate() const { return QStringLiteral("Targa"); }

QString AppL10nSq::whoIsClient() const { return QStringLiteral("Kush është klienti i ri?"); }
QString AppL10nSq::companyName() const { return QStringLiteral("Emri i kompanisë"); }
QString AppL10nSq::legalForm() const { return QStringLiteral("Forma ligjore"); }
QString AppL10nSq::nui() const { return QStringLiteral("NUI"); }
QString AppL10nSq::nuiHint() const { return QStringLiteral("Fillo ta shkruash emrin dhe zgjidhe nga regjistri i ARBK-së: NUI, qyteti dhe forma ligjore plotësohen vetë. Nëse s'e gjen, shkruaji vetë."); }
// Says "it" where the English text names the NUI, so it makes sense only beside the NUI field.
QString AppL10nSq::noNuiYet() const { return QStringLiteral("Nuk e ke? Vazhdo pa të"); }
QString AppL10nSq::fiscalNumber() const { return QStringLiteral("Numri fiskal"); }
// Feminine, to agree with kompania, so it fits a company but not a masculine noun such as biznesi.
QString AppL10nSq::vatRegistered() const { return QStringLiteral("E regjistruar në TVSH"); }
QString AppL10nSq::vatNumber() const { return QStringLiteral("Numri i TVSH-së"); }
QString AppL10nSq::exemptSales() const { return QStringLiteral("Të liruara / 0 %"); }
QString AppL10nSq::bankName() const { return QStringLiteral("Banka"); }
QString AppL10nSq::iban() const { return QStringLiteral("IBAN"); }
QString AppL10nSq::address() const { return QStringLiteral("Adresa"); }
QString AppL10nSq::city() const { return QStringLiteral("Qyteti"); }
QString AppL10nSq::phone() const { return QStringLiteral("Telefoni"); }
QString AppL10nSq::email() const { return QStringLiteral("Email"); }
QString AppL10nSq::unitsTitle() const { return QStringLiteral("Njësitë e biznesit"); }
QString AppL10nSq::applyNote() const { return QStringLiteral("Shënim për Vantorel"); }
QString AppL10nSq::applyNoteHint() const { return QStringLiteral("Diçka që duhet ta dimë: dy njësi, numër i ri TVSH-je…"); }
QString AppL10nSq::applyWelcomeHint() const { return QStringLiteral("Vantorel e shqyrton aplikimin dhe e hap kompaninë, zakonisht brenda ditës. Të njoftojmë me email."); }
QString AppL10nSq::settingsNoCompany() const { return QStringLiteral("Kompania shfaqet këtu pasi të aprovohet aplikimi."); }

QString AppL10nSq::actRetail() const { return QStringLiteral("Tregti me pakicë"); }
QString AppL10nSq::actMarket() const { return QStringLiteral("Market"); }
QString AppL10nSq::actWholesale() const { return QStringLiteral("Tregti me shumicë"); }
QString AppL10nSq::actCatering() const { return QStringLiteral("Gastronomi"); }
QString AppL10nSq::actServices() const { return QStringLiteral("Shërbime"); }
QString AppL10nSq::actBeauty() const { return QStringLiteral("Bukuri dhe kujdes"); }
QString AppL10nSq::actClinic() const { return QStringLiteral("Mjekësi"); }
QString AppL10nSq::actPharmacy() const { return QStringLiteral("Barnatore"); }
QString AppL10nSq::actConstruction() const { return QStringLiteral("Ndërtim"); }
QString AppL10nSq::actVehicles() const { return QStringLiteral("Automjete"); }
QString AppL10nSq::actParts() const { return QStringLiteral("Autopjesë"); }
QString AppL10nSq::actWarehouse() const { return QStringLiteral("Depo"); }

QString AppL10nSq::account() const { return QStringLiteral("Llogaria"); }
QString AppL10nSq::debit() const { return QStringLiteral("Debi"); }
QString AppL10nSq::credit() const { return QStringLiteral("Kredi"); }
QString AppL10nSq::balance() const { return QStringLiteral("Bilanci"); }
QString AppL10nSq::openingBalance() const { return QStringLiteral("Saldo fillestare"); }
QString AppL10nSq::previousBalance() const { return QStringLiteral("Saldo paraprake"); }
QString AppL10nSq::closingBalance() const { return QStringLiteral("Saldo përfundimtare"); }
QString AppL10nSq::reference() const { return QStringLiteral("Dokumenti"); }
QString AppL10nSq::transaction() const { return QStringLiteral("Transaksioni"); }
QString AppL10nSq::paymentMethod() const { return QStringLiteral("Paguar përmes"); }
// Indefinite, as one choice among ways of paying, while bankName() uses the definite Banka as a
// field label. English has the one word "Bank" for both keys, so merging them would lose a form
// here.
QString AppL10nSq::bankTransfer() const { return QStringLiteral("Bankë"); }
QString AppL10nSq::cardPayment() const { return QStringLiteral("Kartelë"); }
QString AppL10nSq::cash() const { return QStringLiteral("Arka"); }
QString AppL10nSq::currency() const { return QStringLiteral("Valuta"); }
QString AppL10nSq::supplierInvoiceShort() const { return QStringLiteral("Fatura e furnitorit"); }
// The short words carry the direction: na is "to us" here, and u in weOweThem() is "to them".
// Exchanging the two strings would show claims as debts.
QString AppL10nSq::theyOweUs() const { return QStringLiteral("Na detyrohen"); }
QString AppL10nSq::weOweThem() const { return QStringLiteral("U detyrohemi"); }
QString AppL10nSq::outstanding() const { return QStringLiteral("Mbetur"); }

QString AppL10nSq::officeProfile() const { return QStringLiteral("Profili i zyrës"); }
QString AppL10nSq::officeProfileHint() const { return QStringLiteral("Emri i zyrës shfaqet në raporte dhe emaile; emri yt te ajo që nënshkruan."); }
QString AppL10nSq::officeName() const { return QStringLiteral("Emri i zyrës"); }
QString AppL10nSq::officeNameExplain() const { return QStringLiteral("Zyra e llogaritarisë ose personi që mban librat. Shfaqet në raporte."); }
QString AppL10nSq::fullName() const { return QStringLiteral("Emri i plotë"); }
QString AppL10nSq::officeModeTitle() const { return QStringLiteral("Zyrë llogaritarie"); }
QString AppL10nSq::officeModeHint() const { return QStringLiteral("Mbaj librat edhe për biznese të tjera: hapen Klientët, paneli i zyrës dhe deklarimet për çdo klient. E fikur, llogaria sheh vetëm biznesin e vet."); }
QString AppL10nSq::profileSaved() const { return QStringLiteral("Profili u ruajt"); }
QString AppL10nSq::taxRates() const { return QStringLiteral("Normat tatimore në përdorim"); }
QString AppL10nSq::notVatRegisteredShort() const { return QStringLiteral("pa TVSH"); }
QString AppL10nSq::regimeRealShort() const { return QStringLiteral("në fitim (të ardhura reale)"); }
// Opens with the linking word e, which ties it to a feminine noun before it, such as norma, the
// rate. Standing alone or after a masculine noun, the phrase would be ungrammatical.
QString AppL10nSq::regimePresumptiveShort() const { return QStringLiteral("e qarkullimit (i paragjykuar)"); }

QString AppL10nSq::secBanks() const { return QStringLiteral("Bankat"); }
QString AppL10nSq::banksHint() const { return QStringLiteral("Lista e bankave të zyrës: fusha e bankës te klienti i sugjeron ndërsa shkruan. Shto, ndrysho ose hiq."); }
QString AppL10nSq::addBank() const { return QStringLiteral("Shto bankë"); }
// The wording equates the default list with the licensed banks, so the list that gets restored has
// to hold just those for the label to be true.
QString AppL10nSq::restoreDefaultBanks() const { return QStringLiteral("Rikthe bankat e licencuara"); }
QString AppL10nSq::emailHint() const {
  // Albanian also puts the sender right after "from", so the sentence splits at the same place as
  // in English. If a rewording moves the address, the pieces and their edge spaces have to move
  // with it, because the + chain fixes the order and there is no placeholder to shift.
  return QStringLiteral("Faturat nisen nga ") + AppConfig::senderEmail() +
         QStringLiteral(" me adresën e klientit si reply-to, kështu që përgjigjet shkojnë te klienti. Dërgimi nga adresa jote ende nuk është.");
}

QString AppL10nSq::appearance() const { return QStringLiteral("Pamja"); }
QString AppL10nSq::language_() const { return QStringLiteral("Gjuha"); }
// Light and dark are feminine to agree with pamja, the word in appearance(); sistemi is a noun and
// needs no agreement.
QString AppL10nSq::themeLight() const { return QStringLiteral("E çelët"); }
QString AppL10nSq::themeDark() const { return QStringLiteral("E errët"); }
QString AppL10nSq::themeSystem() const { return QStringLiteral("Sistemi"); }
QString AppL10nSq::backendLabel() const { return QStringLiteral("Serveri"); }
QString AppL10nSq::backendLocal() const { return QStringLiteral("Të dhëna demo"); }
QString AppL10nSq::backendSupabase() const { return QStringLiteral("Live"); }
QString AppL10nSq::notifications() const { return QStringLiteral("Njoftimet"); }
QString AppL10nSq::remindByEmail() const { return QStringLiteral("Më njofto me email para afateve"); }
QString AppL10nSq::remindByEmailHint() const { return QStringLiteral("Një email për çdo afat (TV, WM, WR, QL, CD) për të gjitha kompanitë e zyrës: disa ditë para dhe në ditën e afatit. Njoftimet push në telefon ende nuk janë."); }
QString AppL10nSq::remindDaysBefore() const { return QStringLiteral("Ditë para afatit"); }

QString AppL10nSq::accountTitle() const { return QStringLiteral("Llogaria e hyrjes"); }
QString AppL10nSq::accountHint() const { return QStringLiteral("Ndrysho emailin me të cilin kyçesh ose vendos një fjalëkalim të ri. Emaili i ri hyn në fuqi pasi ta konfirmosh nga mesazhi që merr."); }
QString AppL10nSq::newPassword() const { return QStringLiteral("Fjalëkalimi i ri"); }
// Literally "leave it empty so that it is not changed": the form has to read an empty field as no
// change and not as a new, empty password.
QString AppL10nSq::leaveBlankPassword() const { return QStringLiteral("Lëre bosh që të mos ndryshohet"); }
QString AppL10nSq::saveAccount() const { return QStringLiteral("Ruaj llogarinë"); }
QString AppL10nSq::accountSaved() const { return QStringLiteral("Llogaria u përditësua"); }
QString AppL10nSq::signOut() const { return QStringLiteral("Dil"); }
QString AppL10nSq::about() const { return QStringLiteral("Rreth aplikacionit"); }
QString AppL10nSq::aboutExplain() const { return QStringLiteral("Librat mbeten të tuat: pa reklama, pa gjurmim, serverë në Bashkimin Evropian."); }
QString AppL10nSq::termsOfUse() const { return QStringLiteral("Kushtet e përdorimit"); }
QString AppL10nSq::privacyPolicy() const { return QStringLiteral("Politika e privatësisë"); }
QString AppL10nSq::dangerZone() const { return QStringLiteral("Zona e rrezikshme"); }
QString AppL10nSq::deleteAccount() const { return QStringLiteral("Fshij llogarinë"); }
// Names what goes: the office, each company and the books. If deletion comes to spare or add
// something, this warning has to change with it.
QString AppL10nSq::deleteAccountExplain() const { return QStringLiteral("Fshin zyrën, çdo kompani dhe të gjitha librat. Nuk kthehet."); }
QString AppL10nSq::deleteAccountConfirm() const { return QStringLiteral("Të fshihet gjithçka?"); }
QString AppL10nSq::deleteAccountPassword() const { return QStringLiteral("Fjalëkalimi yt"); }
QString AppL10nSq::deleteAccountPasswordHint() const { return QStringLiteral("Shkruaje fjalëkalimin me të cilin kyçesh, për konfirmim."); }
QString AppL10nSq::deleteAccountWrongPassword() const { return QStringLiteral("Fjalëkalimi s'është i saktë. Asgjë nuk u fshi."); }

QString AppL10nSq::secDevice() const { return QStringLiteral("Kjo pajisje"); }
QString AppL10nSq::autoLogout() const { return QStringLiteral("Dalja automatike"); }
QString AppL10nSq::autoLogoutHint() const { return QStringLiteral("Kur kjo pajisje nuk përdoret për kaq kohë, llogaria del vetë. Vlen vetëm për këtë pajisje, jo për llogarinë."); }

QString AppL10nSq::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
// Orë is the same word for one hour and for several, so 1 gives "1 orë" and 8 gives "8 orë"
// without a call to plural().
QString AppL10nSq::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" orë"); }

QString AppL10nSq::remindDays(int n) const {
  // Ditë does not change between one day and several, so the two forms differ only in the fixed 1
  // against %n. Both are still given, which leaves the choice to plural() and the locale name, as
  // in English. A count of 1 reads "1 ditë" and 5 reads "5 ditë".
  return plural(localeName(), n,
                {.one = QStringLiteral("1 ditë"),
                 .other = QStringLiteral("%n ditë")});
}

// The version is appended unchanged: "2.1" reads "Versioni 2.1", and an empty one leaves the label
// with its trailing space.
QString AppL10nSq::versionLabel(const QString& version) const { return QStringLiteral("Versioni ") + version; }

QString AppL10nSq::minimumWageFrom(const QString& date, const QString& amount) const {
  // The lower-case "nga " is written here and not taken from from(), whose "Nga" has a capital for
  // standing alone. The arguments go in unchanged, so they must suit Albanian before the call: "1
  // janar" and "300 €" give "nga 1 janar: 300 €".
  return QStringLiteral("nga ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
