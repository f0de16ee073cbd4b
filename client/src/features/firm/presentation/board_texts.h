/*
 * Holds the wording of the office board in English, Albanian and Serbian, in that order. Plain
 * texts have one string per language, while counted ones have a singular and a plural set with %n
 * for the number. Several are fragments that the board joins with dates and figures, so their
 * leading and trailing spaces and dots are part of the layout.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The texts of the office board.
namespace vt::board_texts {

inline constexpr InlineText dashboard{"Dashboard", "Paneli", "Panel"};
// The month name is appended, then finalDeadline and the date, which makes one subtitle out of two
// texts.
inline constexpr InlineText closingPrefix{"Closing ", "Mbyllja e periudhës ", "Zatvaranje perioda "};
inline constexpr InlineText finalDeadline{" · final deadline ", " · afati përfundimtar ", " · krajnji rok "};
inline constexpr InlineText noCompany{"No company yet", "Ende asnjë kompani", "Još nema firme"};
inline constexpr InlineText noCompanyMessage{
    "Apply for the first company; it is created once Vantorel approves the application.",
    "Apliko për kompaninë e parë; krijohet pasi Vantorel e aprovon aplikimin.",
    "Prijavite prvu firmu; kreira se kada Vantorel odobri prijavu."};
inline constexpr InlineText applyForCompany{"Apply for a company", "Apliko për kompani", "Prijavi firmu"};
inline constexpr InlineText checklist{"Month-end checklist", "Lista e mbylljes së muajit", "Lista za zatvaranje meseca"};
inline constexpr InlineText rules{"Rules from the law, run on every change. Not a model: no cost, no guessing.",
                                  "Rregulla nga ligji, të kontrolluara në çdo ndryshim. Jo model: pa kosto, pa hamendje.",
                                  "Pravila iz zakona, proveravaju se pri svakoj promeni. Nije model: bez troška, bez nagađanja."};
inline constexpr InlineText progress{"Closing progress", "Ecuria e mbylljes", "Napredak zatvaranja"};
// Stands beside the percentage on the progress panel, as in "75% closed".
inline constexpr InlineText closed{"closed", "e mbyllur", "zatvoreno"};
inline constexpr InlineText everythingIn{"Everything is in.", "Gjithçka është kryer.", "Sve je gotovo."};
// The extra last string is the Serbian form for small counts such as 3, "3 klijenta", where 5
// takes "5 klijenata". The closing dot joins it to the step count that follows.
inline constexpr CountedText clientsDot{{"%n client · ", "%n klient · ", "%n klijent · "},
                                        {"%n clients · ", "%n klientë · ", "%n klijenata · "},
                                        "%n klijenta · "};
inline constexpr InlineText of{" of ", " nga ", " od "};
// The number here is the total, not the steps done: the panel puts the done count and " of " in
// front, as in "12 clients · 30 of 41 steps done".
inline constexpr CountedText stepsDone{{"%n step done", "%n hap i kryer", "%n korak urađen"},
                                       {"%n steps done", "%n hapa të kryer", "%n koraka urađeno"},
                                       "%n koraka urađena"};
inline constexpr InlineText deadline{"Deadline: ", "Afati: ", "Rok: "};
// Serbian says "dana" for 2 and for 5 alike, so there is no extra last form here.
inline constexpr CountedText daysLeft{{"%n day left", "%n ditë", "%n dan"}, {"%n days left", "%n ditë", "%n dana"}};
inline constexpr CountedText daysOverdue{{"%n day overdue", "%n ditë vonesë", "%n dan kašnjenja"},
                                         {"%n days overdue", "%n ditë vonesë", "%n dana kašnjenja"}};
// The closing's time to or past its deadline, in the today list.
inline constexpr CountedText days{{"%n day", "%n ditë", "%n dan"}, {"%n days", "%n ditë", "%n dana"}};
// Separate from the text above for the sake of Albanian, where the closing title puts "para" in
// front and the plural becomes "ditësh". The English strings are the same in both.
inline constexpr CountedText daysAgo{{"%n day", "%n dite", "%n dan"}, {"%n days", "%n ditësh", "%n dana"}};
inline constexpr InlineText dueToday{"Due today", "Sot", "Danas"};
inline constexpr InlineText produceBooks{"Produce ATK books", "Prodho librat ATK", "Napravi PAK knjige"};
inline constexpr InlineText declareVat{"Declare VAT", "Deklaro TVSH", "Prijavi PDV"};
inline constexpr InlineText payroll{"Contributions & payroll", "Kontributet & pagat", "Doprinosi i plate"};
inline constexpr InlineText submitted{"Declarations submitted", "Deklarimet e dorëzuara", "Predate prijave"};
inline constexpr InlineText myBusiness{"My business", "Biznesi im", "Moja firma"};
inline constexpr InlineText clients{"Clients", "Klientët", "Klijenti"};
inline constexpr InlineText search{"Search clients…", "Kërko klientë…", "Pretraži klijente…"};
inline constexpr InlineText newClient{"New client", "Klient i ri", "Novi klijent"};
inline constexpr InlineText noMatch{"No client matches.", "Asnjë klient s'përputhet.", "Nijedan klijent se ne poklapa."};
inline constexpr InlineText closing{"Closing", "Mbyllja", "Zatvaranje"};
// Follows the done count and a slash on a card, as in "3/4 steps", so the number is again the
// total.
inline constexpr CountedText steps{{"%n step", "%n hap", "%n korak"}, {"%n steps", "%n hapa", "%n koraka"}};
inline constexpr InlineText today{"Today", "Sot", "Danas"};
inline constexpr InlineText todayWeek{"What needs doing today and this week", "Çka duhet bërë sot dhe këtë javë",
                                      "Šta treba uraditi danas i ove nedelje"};
// Serbian needs its own small-count form for the whole phrase, since the verb changes with the
// noun: "3 klijenta nisu započeta" but "5 klijenata nije započeto".
inline constexpr CountedText notStarted{{"%n client not started", "%n klient pa nisur", "%n klijent nije započet"},
                                        {"%n clients not started", "%n klientë pa nisur", "%n klijenata nije započeto"},
                                        "%n klijenta nisu započeta"};
inline constexpr InlineText openClients{"Open the clients", "Hap klientët", "Otvori klijente"};
inline constexpr InlineText noDeadlineWeek{"No deadline this week", "Asnjë afat këtë javë", "Nema roka ove nedelje"};

}  // namespace vt::board_texts
