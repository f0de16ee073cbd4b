/*
 * Supplies the interface's texts in Serbian, written in the Latin script. Nearly all of them are
 * fixed strings that depend on no input and no state. The few built at run time join literals to a
 * value: the sender address from AppConfig, a number, or strings the caller passes in. The count
 * of reminder days is the one text that goes through plural(), because its noun changes with the
 * number.
 */
#include "l10n/app_l10n_sr.h"

#include "core/config/app_config.h"

#include "l10n/plural.h"

namespace vt {

// QStringLiteral lays the UTF-16 data out at compile time, so returning one copies no characters.
// The file has to stay in UTF-8, or letters such as č, š, ž and đ come out wrong.
QString AppL10nSr::save() const { return QStringLiteral("Sačuvaj"); }
QString AppL10nSr::cancel() const { return QStringLiteral("Otkaži"); }
// The trailing underscore is needed because delete is a C++ keyword.
QString AppL10nSr::delete_() const { return QStringLiteral("Obriši"); }
QString AppL10nSr::change() const { return QStringLiteral("Promeni"); }
QString AppL10nSr::search() const { return QStringLiteral("Pretraži"); }
QString AppL10nSr::status() const { return QStringLiteral("Status"); }
QString AppL10nSr::date() const { return QStringLiteral("Datum"); }
// Capitalised to stand as a label of its own; minimumWageFrom() carries its own lower-case "od"
// and doesn't reuse this one.
QString AppL10nSr::from() const { return QStringLiteral("Od"); }
QString AppL10nSr::description() const { return QStringLiteral("Opis"); }
// "Stavke" are the items of a document, not lines of text.
QString AppL10nSr::lines() const { return QStringLiteral("Stavke"); }
QString AppL10nSr::total() const { return QStringLiteral("Ukupno"); }
QString AppL10nSr::never() const { return QStringLiteral("Nikad"); }
QString AppL10nSr::plate() const { return QStringLiteral("Tablice"); }

QString AppL10nSr::whoIsClient() const { return QStringLiteral("Ko je novi klijent?"); }
QString AppL10nSr::companyName() const { return QStringLiteral("Naziv firme"); }
QString AppL10nSr::legalForm() const { return QStringLiteral("Pravni oblik"); }
QString AppL10nSr::nui() const { return QStringLiteral("NUI"); }
// The text promises that picking a name from the register fills in the NUI, the city and the legal
// form, and that typing them by hand also works. Change it together with that behaviour.
QString AppL10nSr::nuiHint() const { return QStringLiteral("Počnite da kucate ime i izaberite iz registra ARBK: NUI, grad i oblik se popune sami. Nema ga? Unesite sami."); }
QString AppL10nSr::noNuiYet() const { return QStringLiteral("Nemaš NUI? Nastavi bez njega"); }
QString AppL10nSr::fiscalNumber() const { return QStringLiteral("Fiskalni broj"); }
QString AppL10nSr::vatRegistered() const { return QStringLiteral("U sistemu PDV-a"); }
QString AppL10nSr::vatNumber() const { return QStringLiteral("PDV broj"); }
// The percent sign is plain text here: this string is returned as it stands and never passes
// through plural(), so it needs no escaping.
QString AppL10nSr::exemptSales() const { return QStringLiteral("Oslobođeno / 0 %"); }
// Reads the same as bankTransfer() but labels a bank's name, while the other names a way of
// paying. Keep them apart so that either can be reworded alone.
QString AppL10nSr::bankName() const { return QStringLiteral("Banka"); }
QString AppL10nSr::iban() const { return QStringLiteral("IBAN"); }
QString AppL10nSr::address() const { return QStringLiteral("Adresa"); }
QString AppL10nSr::city() const { return QStringLiteral("Grad"); }
QString AppL10nSr::phone() const { return QStringLiteral("Telefon"); }
QString AppL10nSr::email() const { return QStringLiteral("Email"); }
QString AppL10nSr::unitsTitle() const { return QStringLiteral("Poslovne jedinice"); }
QString AppL10nSr::applyNote() const { return QStringLiteral("Napomena za Vantorel"); }
QString AppL10nSr::applyNoteHint() const { return QStringLiteral("Nešto što treba da znamo: dve jedinice, novi PDV broj…"); }
QString AppL10nSr::applyWelcomeHint() const { return QStringLiteral("Vantorel pregleda prijavu i otvara firmu, obično istog dana. Obaveštavamo vas e-poštom."); }
QString AppL10nSr::settingsNoCompany() const { return QStringLiteral("Firma se prikazuje ovde kada se prijava odobri."); }

QString AppL10nSr::actRetail() const { return QStringLiteral("Maloprodaja"); }
QString AppL10nSr::actMarket() const { return QStringLiteral("Market"); }
QString AppL10nSr::actWholesale() const { return QStringLiteral("Veleprodaja"); }
QString AppL10nSr::actCatering() const { return QStringLiteral("Ugostiteljstvo"); }
QString AppL10nSr::actServices() const { return QStringLiteral("Usluge"); }
QString AppL10nSr::actBeauty() const { return QStringLiteral("Lepota i nega"); }
QString AppL10nSr::actClinic() const { return QStringLiteral("Zdravstvo"); }
QString AppL10nSr::actPharmacy() const { return QStringLiteral("Apoteka"); }
QString AppL10nSr::actConstruction() const { return QStringLiteral("Građevina"); }
QString AppL10nSr::actVehicles() const { return QStringLiteral("Vozila"); }
QString AppL10nSr::actParts() const { return QStringLiteral("Auto delovi"); }
QString AppL10nSr::actWarehouse() const { return QStringLiteral("Magacin"); }

// Serbian splits the English word "account": "Konto" is the one in the ledger, while the account a
// user signs in with is "Nalog", as in accountTitle().
QString AppL10nSr::account() const { return QStringLiteral("Konto"); }
// "Duguje" and "Potražuje" are the fixed bookkeeping terms for the two sides of an entry, so they
// are verbs where English has nouns.
QString AppL10nSr::debit() const { return QStringLiteral("Duguje"); }
QString AppL10nSr::credit() const { return QStringLiteral("Potražuje"); }
QString AppL10nSr::balance() const { return QStringLiteral("Saldo"); }
QString AppL10nSr::openingBalance() const { return QStringLiteral("Početno stanje"); }
QString AppL10nSr::previousBalance() const { return QStringLiteral("Prethodni saldo"); }
QString AppL10nSr::closingBalance() const { return QStringLiteral("Krajnje stanje"); }
// Says "Dokument", not a literal translation of the method's name.
QString AppL10nSr::reference() const { return QStringLiteral("Dokument"); }
QString AppL10nSr::transaction() const { return QStringLiteral("Transakcija"); }
QString AppL10nSr::paymentMethod() const { return QStringLiteral("Plaćeno preko"); }
QString AppL10nSr::bankTransfer() const { return QStringLiteral("Banka"); }
QString AppL10nSr::cardPayment() const { return QStringLiteral("Kartica"); }
QString AppL10nSr::cash() const { return QStringLiteral("Gotovina"); }
QString AppL10nSr::currency() const { return QStringLiteral("Valuta"); }
QString AppL10nSr::supplierInvoiceShort() const { return QStringLiteral("Faktura dobavljača"); }
// This and weOweThem() are a pair seen from the firm's side: "nam" is money owed to us, "im" is
// money we owe. Swapping them would reverse the meaning of a balance.
QString AppL10nSr::theyOweUs() const { return QStringLiteral("Duguju nam"); }
QString AppL10nSr::weOweThem() const { return QStringLiteral("Dugujemo im"); }
QString AppL10nSr::outstanding() const { return QStringLiteral("Preostalo"); }

QString AppL10nSr::officeProfile() const { return QStringLiteral("Profil kancelarije"); }
QString AppL10nSr::officeProfileHint() const { return QStringLiteral("Naziv kancelarije se prikazuje u izveštajima i e-porukama; tvoje ime na onome što potpisuješ."); }
QString AppL10nSr::officeName() const { return QStringLiteral("Naziv kancelarije"); }
QString AppL10nSr::officeNameExplain() const { return QStringLiteral("Računovodstvena kancelarija ili osoba koja vodi knjige. Prikazuje se u izveštajima."); }
QString AppL10nSr::fullName() const { return QStringLiteral("Ime i prezime"); }
QString AppL10nSr::officeModeTitle() const { return QStringLiteral("Računovodstvena kancelarija"); }
// Covers both positions of the switch: the first sentence says what turning it on opens, the
// second what an account sees when it is off.
QString AppL10nSr::officeModeHint() const { return QStringLiteral("Vodite knjige i za druge firme: otvaraju se Klijenti, tabla kancelarije i prijave po klijentu. Isključeno, nalog vidi samo svoju firmu."); }
QString AppL10nSr::profileSaved() const { return QStringLiteral("Profil sačuvan"); }
QString AppL10nSr::taxRates() const { return QStringLiteral("Poreske stope u upotrebi"); }
// This text and the two after it start in lower case because they are fragments to be placed after
// other words.
QString AppL10nSr::notVatRegisteredShort() const { return QStringLiteral("nije u PDV"); }
QString AppL10nSr::regimeRealShort() const { return QStringLiteral("na dobit (realni prihod)"); }
// "prometa" is in the genitive ("of turnover"), so the fragment reads properly only after a rate
// or an amount.
QString AppL10nSr::regimePresumptiveShort() const { return QStringLiteral("prometa (paušalno)"); }

QString AppL10nSr::secBanks() const { return QStringLiteral("Banke"); }
QString AppL10nSr::banksHint() const { return QStringLiteral("Lista banaka kancelarije: polje banke kod klijenta ih predlaže dok kucaš. Dodaj, preimenuj ili ukloni."); }
QString AppL10nSr::addBank() const { return QStringLiteral("Dodaj banku"); }
// The wording tells the user that the list brought back is that of the licensed banks, so the
// default list has to match that description.
QString AppL10nSr::restoreDefaultBanks() const { return QStringLiteral("Vrati licencirane banke"); }
// Puts the configured sender address into the sentence on each call, so the text follows AppConfig
// and no address is written here. The spaces at the inner ends of the two literals keep the
// address apart from the words around it.
QString AppL10nSr::emailHint() const {
  return QStringLiteral("Fakture se šalju sa ") + AppConfig::senderEmail() +
         QStringLiteral(" sa adresom klijenta kao reply-to, pa odgovori stižu klijentu. Slanje sa sopstvene adrese još nije dostupno.");
}

QString AppL10nSr::appearance() const { return QStringLiteral("Izgled"); }
QString AppL10nSr::language_() const { return QStringLiteral("Jezik"); }
// "Svetla" and "Tamna" are feminine to agree with "tema", the Serbian word for theme; "Sistem" is
// a noun and has no such agreement.
QString AppL10nSr::themeLight() const { return QStringLiteral("Svetla"); }
QString AppL10nSr::themeDark() const { return QStringLiteral("Tamna"); }
QString AppL10nSr::themeSystem() const { return QStringLiteral("Sistem"); }
QString AppL10nSr::backendLabel() const { return QStringLiteral("Server"); }
// The user reads about the kind of data, demo or live, and not the name of the backend behind it.
QString AppL10nSr::backendLocal() const { return QStringLiteral("Demo podaci"); }
QString AppL10nSr::backendSupabase() const { return QStringLiteral("Live"); }
QString AppL10nSr::notifications() const { return QStringLiteral("Obaveštenja"); }
QString AppL10nSr::remindByEmail() const { return QStringLiteral("Obavesti me e-poštom pre rokova"); }
// The codes in brackets stay untranslated. The sentence promises one message per deadline, both
// some days ahead and on the day itself, so it has to change along with the sending rule.
QString AppL10nSr::remindByEmailHint() const { return QStringLiteral("Jedan e-mail po roku (TV, WM, WR, QL, CD) za sve firme kancelarije: nekoliko dana pre i na sam dan. Push obaveštenja na telefonu još nisu dostupna."); }
// Labels the setting; the values beside such a label are worded by remindDays().
QString AppL10nSr::remindDaysBefore() const { return QStringLiteral("Dana pre roka"); }

QString AppL10nSr::accountTitle() const { return QStringLiteral("Nalog za prijavu"); }
// Tells the user that a new e-mail address counts only after it is confirmed, so until then the
// old one is still the sign-in address.
QString AppL10nSr::accountHint() const { return QStringLiteral("Promeni e-poštu za prijavu ili postavi novu lozinku. Nova e-pošta važi kada je potvrdiš iz poruke koju prima."); }
QString AppL10nSr::newPassword() const { return QStringLiteral("Nova lozinka"); }
// A promise the form has to keep: an empty password field means "unchanged", not an empty
// password.
QString AppL10nSr::leaveBlankPassword() const { return QStringLiteral("Ostavi prazno da ostane ista"); }
QString AppL10nSr::saveAccount() const { return QStringLiteral("Sačuvaj nalog"); }
QString AppL10nSr::accountSaved() const { return QStringLiteral("Nalog ažuriran"); }
QString AppL10nSr::signOut() const { return QStringLiteral("Odjavi se"); }
QString AppL10nSr::about() const { return QStringLiteral("O aplikaciji"); }
QString AppL10nSr::aboutExplain() const { return QStringLiteral("Vaše knjige ostaju vaše: bez reklama, bez praćenja, serveri u Evropskoj uniji."); }
QString AppL10nSr::termsOfUse() const { return QStringLiteral("Uslovi korišćenja"); }
QString AppL10nSr::privacyPolicy() const { return QStringLiteral("Politika privatnosti"); }
QString AppL10nSr::dangerZone() const { return QStringLiteral("Opasna zona"); }
QString AppL10nSr::deleteAccount() const { return QStringLiteral("Obriši nalog"); }
QString AppL10nSr::deleteAccountExplain() const { return QStringLiteral("Briše ured, sve firme i sve knjige. Nepovratno."); }
QString AppL10nSr::deleteAccountConfirm() const { return QStringLiteral("Obrisati sve?"); }
QString AppL10nSr::deleteAccountPassword() const { return QStringLiteral("Vaša lozinka"); }
QString AppL10nSr::deleteAccountPasswordHint() const { return QStringLiteral("Unesite lozinku kojom se prijavljujete, za potvrdu."); }
// Fits only a refusal that comes before any data is removed, since the second sentence states that
// nothing was deleted.
QString AppL10nSr::deleteAccountWrongPassword() const { return QStringLiteral("Lozinka nije tačna. Ništa nije obrisano."); }

QString AppL10nSr::secDevice() const { return QStringLiteral("Ovaj uređaj"); }
QString AppL10nSr::autoLogout() const { return QStringLiteral("Automatska odjava"); }
// States that the limit belongs to this device and not to the account, so the value must not
// follow the user to other devices.
QString AppL10nSr::autoLogoutHint() const { return QStringLiteral("Kada ovaj uređaj miruje toliko dugo, sesija se završava. Važi samo za ovaj uređaj, ne za nalog."); }

// "min" and "h" are abbreviations that stay the same for any number, so neither method needs
// plural(). QString::number writes bare digits without grouping: 15 gives "15 min".
QString AppL10nSr::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
QString AppL10nSr::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" h"); }

// Words the number of days before a deadline, leaving the choice of form to plural() and the
// inherited locale name.
QString AppL10nSr::remindDays(int n) const {
  // "few" and "other" hold the same text because Serbian says "dana" both for 3 and for 7.
  // Designated initialisers must follow the order in which the fields are declared, so "other" has
  // to stay ahead of "few".
  return plural(localeName(), n,
                {.one = QStringLiteral("1 dan"),
                 .other = QStringLiteral("%n dana"),
                 .few = QStringLiteral("%n dana")});
}

// The literal ends in a space and the version follows unchanged, so an empty version leaves just
// the word and that space.
QString AppL10nSr::versionLabel(const QString& version) const { return QStringLiteral("Verzija ") + version; }

// Both values arrive as finished text and nothing is formatted here: date D and amount A give "od
// D: A". They share one type, so the compiler won't notice if a caller swaps them.
QString AppL10nSr::minimumWageFrom(const QString& date, const QString& amount) const {
  return QStringLiteral("od ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
