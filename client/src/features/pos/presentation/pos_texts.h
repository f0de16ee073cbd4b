/*
 * Holds the wording of the point-of-sale dialogs as compile-time constants, each with its
 * translations side by side; a dialog picks one by calling `in` with its localisation. The order
 * of the three strings is what ties them to a language, so a swapped pair would compile and show
 * the wrong one. Some entries are fragments joined to a number or amount, and carry the spaces and
 * punctuation needed at the seam.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the return dialog and the cashiers: English, Albanian, Serbian.
namespace vt::pos_texts {

// Return dialog.
inline constexpr InlineText returnFrom{"Return from ", "Kthim nga ", "Povraćaj od "};
inline constexpr InlineText returnExplained{
    "The return goes to stock, the journal and the till in one step: the customer brings the goods, you pick how "
    "many, the money goes back.",
    "Kthimi shkon në stok, në ditar dhe në arkë me një hap: klienti sjell mallin, ti zgjedh sa, paratë kthehen.",
    "Povraćaj ide na zalihe, u dnevnik i u kasu u jednom koraku: kupac donosi robu, ti biraš koliko, novac se "
    "vraća."};
// Joins the chosen and the returnable quantity, as in "2 of 5", so the spaces on both sides belong
// to the text.
inline constexpr InlineText of{" of ", " nga ", " od "};
// A label for the button alone: the dialog stores the method as "cash" or "bank" in whichever
// language it is shown.
inline constexpr InlineText cash{"Cash", "Para të gatshme", "Gotovina"};
inline constexpr InlineText bank{"Bank", "Banka", "Banka"};
inline constexpr InlineText refundToCustomer{"Refund to the customer", "Rimbursimi për klientin", "Povraćaj kupcu"};
// The sale's number goes between this and the next text, hence the space at the end here and the
// full stop that opens the other.
inline constexpr InlineText couponRefersTo{"A return coupon is issued referring to ",
                                           "Lëshohet kupon kthimi me referencë te ",
                                           "Izdaje se račun povrata sa referencom na "};
inline constexpr InlineText originalStays{". The original stays in the journal as partly returned.",
                                          ". Origjinali mbetet në ditar si i kthyer pjesërisht.",
                                          ". Original ostaje u dnevniku kao delimično vraćen."};
// Shared by the return dialog and the cashier editor.
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText returnItems{"Return items", "Kthe artikuj", "Vrati artikle"};

// Cashiers dialog.
inline constexpr InlineText cashiers{"Cashiers", "Arkatarët", "Kasiri"};
inline constexpr InlineText noCashiers{
    "Add the cashiers who work the till. Each signs in with their own PIN and every sale carries their name.",
    "Shto arkatarët që punojnë në kasë. Secili hyn me PIN-in e vet dhe çdo shitje mban emrin e tij.",
    "Dodaj kasire koji rade na kasi. Svako ulazi svojim PIN-om i svaka prodaja nosi njegovo ime."};
// The dots are fixed text and tell nothing about the stored PIN or its length.
inline constexpr InlineText withPin{"PIN ····", "PIN ····", "PIN ····"};
inline constexpr InlineText fromPayroll{"From payroll", "Nga lista e pagave", "Iz platnog spiska"};
inline constexpr InlineText inactive{"Inactive", "Joaktiv", "Neaktivan"};
inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText addCashier{"Add cashier", "Shto arkatar", "Dodaj kasira"};

// Cashier editor.
inline constexpr InlineText pickEmployee{"Pick the employee", "Zgjedh punëtorin", "Izaberi radnika"};
// The first entry of the employee box; choosing it removes the link to an employee.
inline constexpr InlineText typeName{"or type a name", "ose shkruaj emrin", "ili upiši ime"};
inline constexpr InlineText noEmployees{
    "No employees yet. Add them under HR, or type a name here.",
    "S'ka punëtorë ende. Shtoji te Burimet njerëzore, ose shkruaj emrin këtu.",
    "Još nema radnika. Dodaj ih u Kadrovima, ili upiši ime ovde."};
// Serves as the field's label and also as its message when the name is empty.
inline constexpr InlineText name{"Name", "Emri", "Ime"};
inline constexpr InlineText pin{"PIN", "PIN-i", "PIN"};
inline constexpr InlineText newPin{"New PIN", "PIN i ri", "Novi PIN"};
inline constexpr InlineText pinHint{"4 digits", "4 shifra", "4 cifre"};
inline constexpr InlineText pinError{"The PIN has 4 digits.", "PIN-i ka 4 shifra.", "PIN ima 4 cifre."};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};

}  // namespace vt::pos_texts
