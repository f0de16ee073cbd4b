/*
 * Supplies the Serbian wording of the interface, in Latin script. serbianTexts() builds one struct
 * of ready texts, and the constructor passes it with the language code to the AppL10n base, so
 * these texts need no override of their own. Texts that depend on a value given at call time are
 * methods instead: most simply join the value to a fixed word, while remindDays() goes through
 * plural(), because the Serbian noun changes with the number. The methods keep no state and can be
 * called in any order once the object exists.
 */
#include "platform/l10n/app_l10n_sr.h"

#include "platform/config/app_config.h"

#include "platform/l10n/plural.h"

namespace vt {
namespace {

// A free function rather than a member, so it can run while the base class's arguments are being
// evaluated, before any part of the AppL10nSr object exists. Letters such as č, š and đ stand
// directly in the literals, so the source has to be saved and compiled as UTF-8; read in another
// encoding, they would reach the screen garbled.
AppL10nTexts serbianTexts() {
  // Designated initializers must follow the order in which AppL10nTexts declares its members, so a
  // new text goes at the same place in both. A member left out here still compiles and becomes an
  // empty QString, which would show as a blank label. Equal words under different keys, such as
  // "Banka" for bankName and bankTransfer, are separate entries and can change independently.
  // emailHint is the one text joined at run time: the sender address is read while the struct is
  // built, and the spaces at the inner ends of both literals keep it apart from the words.
  return {
      .save = QStringLiteral("Sačuvaj"),
      .cancel = QStringLiteral("Otkaži"),
      .delete_ = QStringLiteral("Obriši"),
      .change = QStringLiteral("Promeni"),
      .search = QStringLiteral("Pretraži"),
      .status = QStringLiteral("Status"),
      .date = QStringLiteral("Datum"),
      .from = QStringLiteral("Od"),
      .description = QStringLiteral("Opis"),
      .lines = QStringLiteral("Stavke"),
      .total = QStringLiteral("Ukupno"),
      .never = QStringLiteral("Nikad"),
      .plate = QStringLiteral("Tablice"),

      .whoIsClient = QStringLiteral("Ko je novi klijent?"),
      .companyName = QStringLiteral("Naziv firme"),
      .legalForm = QStringLiteral("Pravni oblik"),
      .nui = QStringLiteral("NUI"),
      .nuiHint = QStringLiteral("Počnite da kucate ime i izaberite iz registra ARBK: NUI, grad i oblik se popune sami. Nema ga? Unesite sami."),
      .noNuiYet = QStringLiteral("Nemaš NUI? Nastavi bez njega"),
      .fiscalNumber = QStringLiteral("Fiskalni broj"),
      .vatRegistered = QStringLiteral("U sistemu PDV-a"),
      .vatNumber = QStringLiteral("PDV broj"),
      .exemptSales = QStringLiteral("Oslobođeno / 0 %"),
      .bankName = QStringLiteral("Banka"),
      .iban = QStringLiteral("IBAN"),
      .address = QStringLiteral("Adresa"),
      .city = QStringLiteral("Grad"),
      .phone = QStringLiteral("Telefon"),
      .email = QStringLiteral("Email"),
      .unitsTitle = QStringLiteral("Poslovne jedinice"),
      .applyNote = QStringLiteral("Napomena za Vantorel"),
      .applyNoteHint = QStringLiteral("Nešto što treba da znamo: dve jedinice, novi PDV broj…"),
      .applyWelcomeHint = QStringLiteral("Vantorel pregleda prijavu i otvara firmu, obično istog dana. Obaveštavamo vas e-poštom."),
      .settingsNoCompany = QStringLiteral("Firma se prikazuje ovde kada se prijava odobri."),

      .actRetail = QStringLiteral("Maloprodaja"),
      .actMarket = QStringLiteral("Market"),
      .actWholesale = QStringLiteral("Veleprodaja"),
      .actCatering = QStringLiteral("Ugostiteljstvo"),
      .actServices = QStringLiteral("Usluge"),
      .actBeauty = QStringLiteral("Lepota i nega"),
      .actClinic = QStringLiteral("Zdravstvo"),
      .actPharmacy = QStringLiteral("Apoteka"),
      .actConstruction = QStringLiteral("Građevina"),
      .actVehicles = QStringLiteral("Vozila"),
      .actParts = QStringLiteral("Auto delovi"),
      .actWarehouse = QStringLiteral("Magacin"),

      .account = QStringLiteral("Konto"),
      .debit = QStringLiteral("Duguje"),
      .credit = QStringLiteral("Potražuje"),
      .balance = QStringLiteral("Saldo"),
      .openingBalance = QStringLiteral("Početno stanje"),
      .previousBalance = QStringLiteral("Prethodni saldo"),
      .closingBalance = QStringLiteral("Krajnje stanje"),
      .reference = QStringLiteral("Dokument"),
      .transaction = QStringLiteral("Transakcija"),
      .paymentMethod = QStringLiteral("Plaćeno preko"),
      .bankTransfer = QStringLiteral("Banka"),
      .cardPayment = QStringLiteral("Kartica"),
      .cash = QStringLiteral("Gotovina"),
      .currency = QStringLiteral("Valuta"),
      .supplierInvoiceShort = QStringLiteral("Faktura dobavljača"),
      .theyOweUs = QStringLiteral("Duguju nam"),
      .weOweThem = QStringLiteral("Dugujemo im"),
      .outstanding = QStringLiteral("Preostalo"),

      .officeProfile = QStringLiteral("Profil kancelarije"),
      .officeProfileHint = QStringLiteral("Naziv kancelarije se prikazuje u izveštajima i e-porukama; tvoje ime na onome što potpisuješ."),
      .officeName = QStringLiteral("Naziv kancelarije"),
      .officeNameExplain = QStringLiteral("Računovodstvena kancelarija ili osoba koja vodi knjige. Prikazuje se u izveštajima."),
      .fullName = QStringLiteral("Ime i prezime"),
      .officeModeTitle = QStringLiteral("Računovodstvena kancelarija"),
      .officeModeHint = QStringLiteral("Vodite knjige i za druge firme: otvaraju se Klijenti, tabla kancelarije i prijave po klijentu. Isključeno, nalog vidi samo svoju firmu."),
      .profileSaved = QStringLiteral("Profil sačuvan"),
      .taxRates = QStringLiteral("Poreske stope u upotrebi"),
      .notVatRegisteredShort = QStringLiteral("nije u PDV"),
      .regimeRealShort = QStringLiteral("na dobit (realni prihod)"),
      .regimePresumptiveShort = QStringLiteral("prometa (paušalno)"),

      .secBanks = QStringLiteral("Banke"),
      .banksHint = QStringLiteral("Lista banaka kancelarije: polje banke kod klijenta ih predlaže dok kucaš. Dodaj, preimenuj ili ukloni."),
      .addBank = QStringLiteral("Dodaj banku"),
      .restoreDefaultBanks = QStringLiteral("Vrati licencirane banke"),
      .emailHint = QStringLiteral("Fakture se šalju sa ") + AppConfig::senderEmail() +
                   QStringLiteral(" sa adresom klijenta kao reply-to, pa odgovori stižu klijentu. Slanje sa sopstvene adrese još nije dostupno."),

      .appearance = QStringLiteral("Izgled"),
      .language = QStringLiteral("Jezik"),
      .themeLight = QStringLiteral("Svetla"),
      .themeDark = QStringLiteral("Tamna"),
      .themeSystem = QStringLiteral("Sistem"),
      .backendLabel = QStringLiteral("Server"),
      .backendLocal = QStringLiteral("Demo podaci"),
      .backendSupabase = QStringLiteral("Live"),
      .notifications = QStringLiteral("Obaveštenja"),
      .remindByEmail = QStringLiteral("Obavesti me e-poštom pre rokova"),
      .remindByEmailHint = QStringLiteral("Jedan e-mail po roku (TV, WM, WR, QL, CD) za sve firme kancelarije: nekoliko dana pre i na sam dan. Push obaveštenja na telefonu još nisu dostupna."),
      .remindDaysBefore = QStringLiteral("Dana pre roka"),

      .accountTitle = QStringLiteral("Nalog za prijavu"),
      .accountHint = QStringLiteral("Promeni e-poštu za prijavu ili postavi novu lozinku. Nova e-pošta važi kada je potvrdiš iz poruke koju prima."),
      .newPassword = QStringLiteral("Nova lozinka"),
      .leaveBlankPassword = QStringLiteral("Ostavi prazno da ostane ista"),
      .saveAccount = QStringLiteral("Sačuvaj nalog"),
      .accountSaved = QStringLiteral("Nalog ažuriran"),
      .signOut = QStringLiteral("Odjavi se"),
      .about = QStringLiteral("O aplikaciji"),
      .aboutExplain = QStringLiteral("Vaše knjige ostaju vaše: bez reklama, bez praćenja, serveri u Evropskoj uniji."),
      .termsOfUse = QStringLiteral("Uslovi korišćenja"),
      .privacyPolicy = QStringLiteral("Politika privatnosti"),
      .dangerZone = QStringLiteral("Opasna zona"),
      .deleteAccount = QStringLiteral("Obriši nalog"),
      .deleteAccountExplain = QStringLiteral("Briše ured, sve firme i sve knjige. Nepovratno."),
      .deleteAccountConfirm = QStringLiteral("Obrisati sve?"),
      .deleteAccountPassword = QStringLiteral("Vaša lozinka"),
      .deleteAccountPasswordHint = QStringLiteral("Unesite lozinku kojom se prijavljujete, za potvrdu."),
      .deleteAccountWrongPassword = QStringLiteral("Lozinka nije tačna. Ništa nije obrisano."),

      .secDevice = QStringLiteral("Ovaj uređaj"),
      .autoLogout = QStringLiteral("Automatska odjava"),
      .autoLogoutHint = QStringLiteral("Kada ovaj uređaj miruje toliko dugo, sesija se završava. Važi samo za ovaj uređaj, ne za nalog."),
  };
}

}  // namespace

// The code has to be exactly "sr", because localeFor() and the form choice behind plural() compare
// against that literal. With a longer code such as "sr-Latn", plural() would apply the English and
// Albanian rule, giving "21 dana" instead of "21 dan", and localeFor() would no longer force the
// Latin script and Serbia.
AppL10nSr::AppL10nSr() : AppL10n(QStringLiteral("sr"), serbianTexts()) {}

// The abbreviation is the same for each count, so no plural form is chosen. QString::number adds
// no group separator: 1500 gives "1500 min", whereas remindDays(1500) gives "1.500 dana".
QString AppL10nSr::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
// Expects whole hours and converts nothing: 90 gives "90 h", so a caller holding minutes has to
// divide first.
QString AppL10nSr::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" h"); }

// Takes both the noun form and the digit grouping from plural(), so "%n" must stay in each form; a
// form without it would show no number.
QString AppL10nSr::remindDays(int n) const {
  // The few form equals the other form here, so only the one form changes the word: 1 and 21 give
  // "1 dan" and "21 dan", while 3, 5 and 11 give "3 dana", "5 dana" and "11 dana". No zero form is
  // set, so 0 falls through to the other form as "0 dana".
  return plural(localeName(), n,
                {.one = QStringLiteral("%n dan"),
                 .other = QStringLiteral("%n dana"),
                 .few = QStringLiteral("%n dana")});
}

// The version is appended as it comes, so "2.1" gives "Verzija 2.1" and an empty string leaves the
// word with a trailing space.
QString AppL10nSr::versionLabel(const QString& version) const { return QStringLiteral("Verzija ") + version; }

// Both arguments must arrive already formatted for display, currency sign included, since they are
// only joined: "1. maja" and "350 €" give "od 1. maja: 350 €". The lower-case start suits a text
// that continues a line.
QString AppL10nSr::minimumWageFrom(const QString& date, const QString& amount) const {
  return QStringLiteral("od ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
