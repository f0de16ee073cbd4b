/*
 * Keeps the wording of the partner pages, the registry name field, the partner dialog and the
 * import as compile-time constants. Each constant carries its translations by position, so
 * swapping two strings still compiles but shows the wrong language. The name field and the dialog
 * resolve their texts with in(l10n) inside refresh(), which lets the language change while they
 * are open. As inline variables the constants have one address across the program, and
 * PartnerDialog::refresh() lists captions by pointer.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the customers and suppliers: English, Albanian, Serbian.
namespace vt::partners_texts {

inline constexpr InlineText customersSuppliers{"Customers & suppliers", "Blerësit & furnitorët", "Kupci i dobavljači"};
// Differs from customersSuppliers in the Albanian alone, so merging the two would change either
// the menu or the tab.
inline constexpr InlineText customersSuppliersTab{
    "Customers & suppliers",
    "Klientët dhe furnitorët",
    "Kupci i dobavljači"};

inline constexpr InlineText newPartner{"New partner", "Partner i ri", "Novi partner"};
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
inline constexpr InlineText customer{"Customer", "Blerës", "Kupac"};
inline constexpr InlineText supplier{"Supplier", "Furnitor", "Dobavljač"};
inline constexpr InlineText both{"Both", "Të dyja", "Oboje"};
inline constexpr InlineText openCard{"Open card", "Hap kartelën", "Otvori karticu"};
inline constexpr InlineText noPartners{"No partners yet", "Ende asnjë partner", "Još nema partnera"};
inline constexpr InlineText name{"Name", "Emri", "Naziv"};
inline constexpr InlineText privateIndividual{"Private individual (no NUI)", "Person fizik (pa NUI)",
                                              "Fizičko lice (bez NUI)"};
inline constexpr InlineText fiscalNumber{"Fiscal number", "Numri fiskal", "Fiskalni broj"};
inline constexpr InlineText vatNumber{"VAT number", "Numri i TVSH-së", "PDV broj"};
inline constexpr InlineText address{"Address", "Adresa", "Adresa"};
inline constexpr InlineText city{"City", "Qyteti", "Grad"};
inline constexpr InlineText email{"Email", "Email", "Email"};
inline constexpr InlineText phone{"Phone", "Telefoni", "Telefon"};
inline constexpr InlineText paymentTerm{"Payment term (days)", "Afati i pagesës (ditë)", "Rok plaćanja (dana)"};
inline constexpr InlineText buyersDocuments{"Buyer's documents", "Dokumentet e blerësit", "Dokumenti kupca"};
// In PartnerDialog this caption and the next two belong to the fields shown for a sale by a
// company in the weapons sector.
inline constexpr InlineText idNumber{"ID number", "Nr. personal", "Lični broj"};
inline constexpr InlineText licenceNumber{"Licence no.", "Nr. i lejes", "Br. dozvole"};
inline constexpr InlineText documentsShown{"Documents shown", "Dokumentet e paraqitura", "Priloženi dokumenti"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// Ends in a colon and a space because PartnerDialog::create() appends the error message directly:
// "Not saved: " plus "timeout" reads "Not saved: timeout".
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText loadFailed{"The partners could not be read.", "Partnerët nuk u lexuan.",
                                       "Partneri nisu učitani."};

// The registry name field.
inline constexpr InlineText registryHint{
    "Suggestions from the ARBK register: pick the business to fill its NUI and town.",
    "Sugjerime nga regjistri i ARBK-së: zgjidh biznesin që të plotësohen NUI dhe qyteti.",
    "Predlozi iz registra ARBK: izaberi preduzeće da se popune NUI i grad."};
// Takes the place of registryHint in the same label while the name field's ready_ is false.
inline constexpr InlineText registryNotLoaded{"ARBK register not loaded yet", "Regjistri i ARBK-së ende nuk është ngarkuar",
                                              "Registar ARBK još nije učitan"};

// The partner picker and its dialog.
inline constexpr InlineText pickerCustomer{"Customer", "Blerësi", "Kupac"};
// The Albanian has the definite form here, Furnitori, where supplier has Furnitor; English and
// Serbian are the same in both.
inline constexpr InlineText pickerSupplier{"Supplier", "Furnitori", "Dobavljač"};
inline constexpr InlineText pickerRequired{"Required", "E detyrueshme", "Obavezno"};
inline constexpr InlineText chooseOrCreate{"Choose or create", "Zgjidh ose krijo", "Izaberi ili kreiraj"};
// PartnerDialog adds a space and the typed name in quotes, as in Create "Alba", so no trailing
// space belongs here.
inline constexpr InlineText create{"Create", "Krijo", "Kreiraj"};
// Serves twice in PartnerDialog: on the create button while the search is empty, and as the title
// of the form.
inline constexpr InlineText newCustomerOrSupplier{"New customer or supplier", "Blerës ose furnitor i ri",
                                                  "Novi kupac ili dobavljač"};
// On the dialog's list this closes it without a partner; on its form it leads back to the list.
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
// Differs from privateIndividual in the English alone.
inline constexpr InlineText privatePerson{"Private person (no NUI)", "Person fizik (pa NUI)", "Fizičko lice (bez NUI)"};
inline constexpr InlineText createAndSelect{"Create and select", "Krijo dhe zgjidh", "Kreiraj i izaberi"};
inline constexpr InlineText partnerLabel{"Partner", "Partneri", "Partner"};
// PartnerDialog shows this when there is no partner to offer and the search is empty.
inline constexpr InlineText noPartnersType{"No partners yet. Type a name to create one.",
                                           "Ende pa partnerë. Shkruaj emrin për ta krijuar.",
                                           "Još nema partnera. Upiši naziv da ga kreiraš."};

// The import.
inline constexpr InlineText importPartners{"Import partners", "Importo partnerët", "Uvezi partnere"};
// Six literals make three strings: neighbours without a comma are joined, so the space at the end
// of each first half keeps the words apart, and a lost comma would merge two languages.
inline constexpr InlineText importExplanation{
    "A table with a name column and a NUI, VAT, phone or e-mail column. Partners already in the register "
    "(same NUI, or same name without NUI) are left as they are.",
    "Një tabelë me kolonën e emrit dhe një kolonë NUI, TVSH, telefon ose email. Partnerët që janë tashmë në "
    "regjistër (i njëjti NUI, ose i njëjti emër pa NUI) lihen siç janë.",
    "Tabela sa kolonom naziva i kolonom NUI, PDV, telefon ili email. Partneri koji su već u registru "
    "(isti NUI, ili isti naziv bez NUI) ostaju kakvi jesu."};
inline constexpr InlineText import{"Import", "Importo", "Uvezi"};
// %1 is the place marker of QString::arg: a count of 12 gives "Imported: 12". Keep it in every
// translation.
inline constexpr InlineText imported{"Imported: %1", "U importuan: %1", "Uvezeno: %1"};
// Starts in lower case in all three languages, unlike imported.
inline constexpr InlineText alreadyThere{"already in the register: %1", "tashmë në regjistër: %1",
                                         "već u registru: %1"};

}  // namespace vt::partners_texts
