/*
 * Holds the wording of the audit log as constants, each with its English, Albanian and Serbian
 * text in that order. Nothing is chosen here: the callers ask a text for its language with
 * in(l10n) when they need it. The label functions map table names and actions to these constants,
 * the export takes its title and headings from them, and the module registers two of them as menu
 * and tab labels.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the audit log: English, Albanian, Serbian.
namespace vt::audit_texts {

// Labels the menu entry and is also the title of the exported report, so a new wording shows in
// both.
inline constexpr InlineText auditLog{"Audit log", "Auditimi", "Revizija"};
// Differs from auditLog only in Albanian and Serbian; the English is the same.
inline constexpr InlineText auditLogTab{"Audit log", "Kontrolli i librave", "Kontrola knjiga"};

// The audit page.
inline constexpr CountedText changes{{"%n change", "%n ndryshim", "%n promena"}, {"%n changes", "%n ndryshime", "%n promena"},
                                     "%n promene"};
inline constexpr InlineText subtitle{
    "Every change in the books: who made it, when, and what changed from what to what. Rows cannot be edited or "
    "deleted; the hash chain shows if anyone tries.",
    "Çdo ndryshim në libra: kush e bëri, kur, dhe çka ndryshoi nga çfarë në çfarë. Rreshtat nuk ndryshohen as "
    "fshihen; zinxhiri i hash-eve e tregon nëse dikush provon.",
    "Svaka promena u knjigama: ko ju je napravio, kada i šta se promenilo iz čega u šta. Redovi se ne menjaju niti "
    "brišu; lanac hešova pokazuje ako neko pokuša."};
// Printed under the title of the exported report; the longer subtitle above is not used there.
inline constexpr InlineText exportSubtitle{"Who, when, what changed", "Kush, kur, çka ndryshoi",
                                           "Ko, kada, šta se promenilo"};
inline constexpr InlineText verify{"Verify the chain", "Verifiko zinxhirin", "Proveri lanac"};
// The first group holds the singular of each language, the second the plural. The last text is
// Serbian's extra form for small counts: 1 unos proveren, 3 unosa proverena, 5 unosa provereno.
// "%n" stands for the count and must stay in each form.
inline constexpr CountedText intactAfterCount{
    {"%n entry checked: the chain is intact, nothing was altered.",
     "%n ndryshim u kontrollua: zinxhiri është i paprekur, asgjë s'është ndryshuar.",
     "%n unos proveren: lanac je netaknut, ništa nije menjano."},
    {"%n entries checked: the chain is intact, nothing was altered.",
     "%n ndryshime u kontrolluan: zinxhiri është i paprekur, asgjë s'është ndryshuar.",
     "%n unosa provereno: lanac je netaknut, ništa nije menjano."},
    "%n unosa proverena: lanac je netaknut, ništa nije menjano."};
// First half of a sentence that is split around the entry's number. It ends in "#" without a
// space, so that 42 gives "The chain is broken at entry #42: a row was altered outside the
// application."
inline constexpr InlineText brokenBeforeId{"The chain is broken at entry #", "Zinxhiri është prekur te ndryshimi #",
                                           "Lanac je prekinut kod unosa #"};
// Second half of that sentence; it begins with the colon because it follows the number directly.
inline constexpr InlineText brokenAfterId{": a row was altered outside the application.",
                                          ": një rresht u ndryshua jashtë aplikacionit.",
                                          ": red je izmenjen van aplikacije."};
// Ends in a colon and a space, ready for the reason to be appended.
inline constexpr InlineText notVerified{"The chain could not be verified: ", "Zinxhiri nuk u verifikua: ",
                                        "Lanac nije proveren: "};
inline constexpr InlineText lastWeek{"Last 7 days", "7 ditët e fundit", "Poslednjih 7 dana"};
inline constexpr InlineText lastMonth{"Last 30 days", "30 ditët e fundit", "Poslednjih 30 dana"};
inline constexpr InlineText thisYear{"This year", "Ky vit", "Ova godina"};
inline constexpr InlineText allTime{"All time", "Gjithë kohën", "Sve vreme"};
inline constexpr InlineText document{"Document", "Dokumenti", "Dokument"};
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};
inline constexpr InlineText noChanges{"No change recorded for this period.",
                                      "Asnjë ndryshim i regjistruar në këtë periudhë.",
                                      "Nema zabeleženih promena za ovaj period."};
// Stands in for the user when an entry has no actor e-mail; see auditActorLabel.
inline constexpr InlineText system{"System (background job)", "Sistemi (punë në sfond)", "Sistem (pozadinski posao)"};
// The leading space here and in wasDeleted is part of the text: it separates the words from the
// name put before them.
inline constexpr InlineText wasCreated{" was created", " u krijua", " je kreirano"};
inline constexpr InlineText wasDeleted{" was deleted", " u fshi", " je obrisano"};

// Actions.
inline constexpr InlineText created{"Created", "Krijuar", "Kreirano"};
// Chosen by auditActionLabel for the action "update", as created is for "insert" and deleted for
// "delete".
inline constexpr InlineText changed{"Changed", "Ndryshuar", "Izmenjeno"};
inline constexpr InlineText deleted{"Deleted", "Fshirë", "Obrisano"};

// Tables.
inline constexpr InlineText invoices{"Invoice", "Fatura", "Faktura"};
inline constexpr InlineText items{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText partners{"Customers & suppliers", "Blerësit & furnitorët", "Kupci i dobavljači"};
inline constexpr InlineText employees{"Employees", "Punëtorët", "Zaposleni"};
inline constexpr InlineText payslips{"Payroll", "Pagat", "Plate"};
inline constexpr InlineText journal{"Ledger", "Ditari", "Glavna knjiga"};
// Shared by two tables, bank_accounts and bank_transactions; fiscal and till below also serve two
// tables each. Rows of such a pair carry the same table label.
inline constexpr InlineText bank{"Bank & cash", "Banka & arka", "Banka i kasa"};
inline constexpr InlineText fixedAssets{"Fixed assets", "Asetet", "Osnovna sredstva"};
inline constexpr InlineText rent{"Rent", "Qiraja", "Zakup"};
inline constexpr InlineText fiscal{"VantoSEF", "VantoSEF", "VantoSEF"};
inline constexpr InlineText till{"Till", "Arka", "Kasa"};
inline constexpr InlineText declarations{"Declarations", "Deklarimet", "Prijave"};
inline constexpr InlineText company{"Company", "Kompania", "Firma"};

// The export's columns.
inline constexpr InlineText dateColumn{"Date", "Data", "Datum"};
inline constexpr InlineText userColumn{"User", "Përdoruesi", "Korisnik"};
inline constexpr InlineText actionColumn{"Action", "Veprimi", "Radnja"};
// The same words as document above, but this one heads the export's fourth column.
inline constexpr InlineText documentColumn{"Document", "Dokumenti", "Dokument"};
inline constexpr InlineText whatColumn{"What happened", "Çka ndodhi", "Šta se desilo"};

}  // namespace vt::audit_texts
