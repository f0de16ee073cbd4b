/*
 * Holds the Albanian texts, which the program also shows when the stored language is none it
 * supports. The constructor passes the set from albanianTexts and the code "sq" to the base class,
 * which serves the plain texts as members and gives remindDays its locale. The other functions
 * only join what they are given. Texts and functions mirror the English ones entry for entry, so a
 * change of meaning in one language has to be carried over to the others.
 */
#include "platform/l10n/app_l10n_sq.h"

#include "platform/config/app_config.h"

#include "platform/l10n/plural.h"

namespace vt {
namespace {

// Runs once for each AppL10nSq built, so every lookup of "sq" makes a new set. Letters such as ë
// and ç stand unescaped in UTF-16 literals: the file has to be saved in the encoding the compiler
// reads, or the screens show wrong characters. emailHint reads senderEmail() while the set is
// built, so a different address shows only in an instance made later; the spaces around it sit
// inside the two literals.
AppL10nTexts albanianTexts() {
  // Entries stand in the member order of AppL10nTexts, which designated initialisers demand; one
  // out of place is an error, but one forgotten just leaves that member at its default, with no
  // English text in its place. Several texts describe behaviour, such as the e-mails before
  // deadlines, the idle sign-out for this device only and what deleting an account removes, so
  // they have to change when that behaviour does.
  return {
      .save = QStringLiteral("Ruaj"),
      .cancel = QStringLiteral("Anulo"),
      .delete_ = QStringLiteral("Fshij"),
      .change = QStringLiteral("Ndrysho"),
      .search = QStringLiteral("Kërko"),
      .status = QStringLiteral("Statusi"),
      .date = QStringLiteral("Data"),
      .from = QStringLiteral("Nga"),
      .description = QStringLiteral("Përshkrimi"),
      .lines = QStringLiteral("Rreshtat"),
      .total = QStringLiteral("Gjithsej"),
      .never = QStringLiteral("Asnjëherë"),
      .plate = QStringLiteral("Targa"),

      .whoIsClient = QStringLiteral("Kush është klienti i ri?"),
      .companyName = QStringLiteral("Emri i kompanisë"),
      .legalForm = QStringLiteral("Forma ligjore"),
      .nui = QStringLiteral("NUI"),
      .nuiHint = QStringLiteral("Fillo ta shkruash emrin dhe zgjidhe nga regjistri i ARBK-së: NUI, qyteti dhe forma ligjore plotësohen vetë. Nëse s'e gjen, shkruaji vetë."),
      .noNuiYet = QStringLiteral("Nuk e ke? Vazhdo pa të"),
      .fiscalNumber = QStringLiteral("Numri fiskal"),
      .vatRegistered = QStringLiteral("E regjistruar në TVSH"),
      .vatNumber = QStringLiteral("Numri i TVSH-së"),
      .exemptSales = QStringLiteral("Të liruara / 0 %"),
      .bankName = QStringLiteral("Banka"),
      .iban = QStringLiteral("IBAN"),
      .address = QStringLiteral("Adresa"),
      .city = QStringLiteral("Qyteti"),
      .phone = QStringLiteral("Telefoni"),
      .email = QStringLiteral("Email"),
      .unitsTitle = QStringLiteral("Njësitë e biznesit"),
      .applyNote = QStringLiteral("Shënim për Vantorel"),
      .applyNoteHint = QStringLiteral("Diçka që duhet ta dimë: dy njësi, numër i ri TVSH-je…"),
      .applyWelcomeHint = QStringLiteral("Vantorel e shqyrton aplikimin dhe e hap kompaninë, zakonisht brenda ditës. Të njoftojmë me email."),
      .settingsNoCompany = QStringLiteral("Kompania shfaqet këtu pasi të aprovohet aplikimi."),

      .actRetail = QStringLiteral("Tregti me pakicë"),
      .actMarket = QStringLiteral("Market"),
      .actWholesale = QStringLiteral("Tregti me shumicë"),
      .actCatering = QStringLiteral("Gastronomi"),
      .actServices = QStringLiteral("Shërbime"),
      .actBeauty = QStringLiteral("Bukuri dhe kujdes"),
      .actClinic = QStringLiteral("Mjekësi"),
      .actPharmacy = QStringLiteral("Barnatore"),
      .actConstruction = QStringLiteral("Ndërtim"),
      .actVehicles = QStringLiteral("Automjete"),
      .actParts = QStringLiteral("Autopjesë"),
      .actWarehouse = QStringLiteral("Depo"),

      .account = QStringLiteral("Llogaria"),
      .debit = QStringLiteral("Debi"),
      .credit = QStringLiteral("Kredi"),
      .balance = QStringLiteral("Bilanci"),
      .openingBalance = QStringLiteral("Saldo fillestare"),
      .previousBalance = QStringLiteral("Saldo paraprake"),
      .closingBalance = QStringLiteral("Saldo përfundimtare"),
      .reference = QStringLiteral("Dokumenti"),
      .transaction = QStringLiteral("Transaksioni"),
      .paymentMethod = QStringLiteral("Paguar përmes"),
      .bankTransfer = QStringLiteral("Bankë"),
      .cardPayment = QStringLiteral("Kartelë"),
      .cash = QStringLiteral("Arka"),
      .currency = QStringLiteral("Valuta"),
      .supplierInvoiceShort = QStringLiteral("Fatura e furnitorit"),
      .theyOweUs = QStringLiteral("Na detyrohen"),
      .weOweThem = QStringLiteral("U detyrohemi"),
      .outstanding = QStringLiteral("Mbetur"),

      .officeProfile = QStringLiteral("Profili i zyrës"),
      .officeProfileHint = QStringLiteral("Emri i zyrës shfaqet në raporte dhe emaile; emri yt te ajo që nënshkruan."),
      .officeName = QStringLiteral("Emri i zyrës"),
      .officeNameExplain = QStringLiteral("Zyra e llogaritarisë ose personi që mban librat. Shfaqet në raporte."),
      .fullName = QStringLiteral("Emri i plotë"),
      .officeModeTitle = QStringLiteral("Zyrë llogaritarie"),
      .officeModeHint = QStringLiteral("Mbaj librat edhe për biznese të tjera: hapen Klientët, paneli i zyrës dhe deklarimet për çdo klient. E fikur, llogaria sheh vetëm biznesin e vet."),
      .profileSaved = QStringLiteral("Profili u ruajt"),
      .taxRates = QStringLiteral("Normat tatimore në përdorim"),
      .notVatRegisteredShort = QStringLiteral("pa TVSH"),
      .regimeRealShort = QStringLiteral("në fitim (të ardhura reale)"),
      .regimePresumptiveShort = QStringLiteral("e qarkullimit (i paragjykuar)"),

      .secBanks = QStringLiteral("Bankat"),
      .banksHint = QStringLiteral("Lista e bankave të zyrës: fusha e bankës te klienti i sugjeron ndërsa shkruan. Shto, ndrysho ose hiq."),
      .addBank = QStringLiteral("Shto bankë"),
      .restoreDefaultBanks = QStringLiteral("Rikthe bankat e licencuara"),
      .emailHint = QStringLiteral("Faturat nisen nga ") + AppConfig::senderEmail() +
                   QStringLiteral(" me adresën e klientit si reply-to, kështu që përgjigjet shkojnë te klienti. Dërgimi nga adresa jote ende nuk është."),

      .appearance = QStringLiteral("Pamja"),
      .language = QStringLiteral("Gjuha"),
      .themeLight = QStringLiteral("E çelët"),
      .themeDark = QStringLiteral("E errët"),
      .themeSystem = QStringLiteral("Sistemi"),
      .backendLabel = QStringLiteral("Serveri"),
      .backendLocal = QStringLiteral("Të dhëna demo"),
      .backendSupabase = QStringLiteral("Live"),
      .notifications = QStringLiteral("Njoftimet"),
      .remindByEmail = QStringLiteral("Më njofto me email para afateve"),
      .remindByEmailHint = QStringLiteral("Një email për çdo afat (TV, WM, WR, QL, CD) për të gjitha kompanitë e zyrës: disa ditë para dhe në ditën e afatit. Njoftimet push në telefon ende nuk janë."),
      .remindDaysBefore = QStringLiteral("Ditë para afatit"),

      .accountTitle = QStringLiteral("Llogaria e hyrjes"),
      .accountHint = QStringLiteral("Ndrysho emailin me të cilin kyçesh ose vendos një fjalëkalim të ri. Emaili i ri hyn në fuqi pasi ta konfirmosh nga mesazhi që merr."),
      .newPassword = QStringLiteral("Fjalëkalimi i ri"),
      .leaveBlankPassword = QStringLiteral("Lëre bosh që të mos ndryshohet"),
      .saveAccount = QStringLiteral("Ruaj llogarinë"),
      .accountSaved = QStringLiteral("Llogaria u përditësua"),
      .signOut = QStringLiteral("Dil"),
      .about = QStringLiteral("Rreth aplikacionit"),
      .aboutExplain = QStringLiteral("Librat mbeten të tuat: pa reklama, pa gjurmim, serverë në Bashkimin Evropian."),
      .termsOfUse = QStringLiteral("Kushtet e përdorimit"),
      .privacyPolicy = QStringLiteral("Politika e privatësisë"),
      .dangerZone = QStringLiteral("Zona e rrezikshme"),
      .deleteAccount = QStringLiteral("Fshij llogarinë"),
      .deleteAccountExplain = QStringLiteral("Fshin zyrën, çdo kompani dhe të gjitha librat. Nuk kthehet."),
      .deleteAccountConfirm = QStringLiteral("Të fshihet gjithçka?"),
      .deleteAccountPassword = QStringLiteral("Fjalëkalimi yt"),
      .deleteAccountPasswordHint = QStringLiteral("Shkruaje fjalëkalimin me të cilin kyçesh, për konfirmim."),
      .deleteAccountWrongPassword = QStringLiteral("Fjalëkalimi s'është i saktë. Asgjë nuk u fshi."),

      .secDevice = QStringLiteral("Kjo pajisje"),
      .autoLogout = QStringLiteral("Dalja automatike"),
      .autoLogoutHint = QStringLiteral("Kur kjo pajisje nuk përdoret për kaq kohë, llogaria del vetë. Vlen vetëm për këtë pajisje, jo për llogarinë."),
  };
}

}  // namespace

// The base class is built from these two arguments alone, before AppL10nSq itself begins, and
// takes the texts by move. "sq" must match the code in lookupAppL10n, since remindDays passes it
// to plural.
AppL10nSq::AppL10nSq() : AppL10n(QStringLiteral("sq"), albanianTexts()) {}

// The abbreviation is the same as in English and does not change with the count: 1 gives "1 min",
// 45 gives "45 min".
QString AppL10nSq::minutesShort(int n) const { return QString::number(n) + QStringLiteral(" min"); }
// "orë" serves one hour and many alike, so no plural form is chosen: "1 orë", "8 orë". The count
// is of whole hours, not minutes: 480 minutes must come in as 8.
QString AppL10nSq::hoursShort(int n) const { return QString::number(n) + QStringLiteral(" orë"); }

// The noun is the same for one day and for many, so either form gives the same wording: "1 ditë",
// "7 ditë".
QString AppL10nSq::remindDays(int n) const {
  // Both forms are given although they are equal, because plural chooses between them by locale
  // and count; a change to the wording has to be made in both.
  return plural(localeName(), n,
                {.one = QStringLiteral("%n ditë"),
                 .other = QStringLiteral("%n ditë")});
}

// The space after "Versioni" is part of the literal and all that parts the word from the value:
// "2.1" gives "Versioni 2.1", and an empty version leaves the word with a trailing space.
QString AppL10nSq::versionLabel(const QString& version) const { return QStringLiteral("Versioni ") + version; }

// The date comes first, then the amount. Both are strings, so swapping them in a call still
// compiles and gives "nga 300 €: 1 maj". Neither is parsed or checked here: an empty amount leaves
// the text ending after the colon and its space.
QString AppL10nSq::minimumWageFrom(const QString& date, const QString& amount) const {
  return QStringLiteral("nga ") + date + QStringLiteral(": ") + amount;
}

}  // namespace vt
