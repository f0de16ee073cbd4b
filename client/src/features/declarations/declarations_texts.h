#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the declarations: English, Albanian, Serbian.
namespace vt::declarations_texts {

inline constexpr InlineText declarations{"Declarations", "Deklarimet", "Prijave"};
inline constexpr InlineText subtitle{"Tax forms (ATK)", "Deklaratat tatimore (ATK)", "Poreske prijave (PAK)"};
inline constexpr InlineText newDeclaration{"New declaration", "Deklarim i ri", "Nova prijava"};
inline constexpr InlineText search{"Search declarations…", "Kërko deklarime…", "Pretraži prijave…"};
inline constexpr InlineText type{"Type", "Lloji", "Vrsta"};
inline constexpr InlineText status{"Status", "Statusi", "Status"};
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
inline constexpr InlineText draft{"Draft", "Draft", "Nacrt"};
inline constexpr InlineText submitted{"Submitted", "Dorëzuar", "Predato"};
inline constexpr InlineText client{"Client", "Klienti", "Klijent"};
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText boxes{"Boxes", "Kutitë", "Polja"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText created{"Created", "Krijuar", "Kreirano"};
inline constexpr InlineText emptyTitle{"No declarations for this client yet.", "Ende asnjë deklaratë për këtë klient.",
                                       "Još nema prijava za ovog klijenta."};
inline constexpr InlineText emptyMessage{
    "The tax forms you prepare are listed here, by client, type and period.",
    "Deklaratat tatimore që përgatit renditen këtu, sipas klientit, llojit dhe periudhës.",
    "Poreske prijave koje pripremiš biće ovde, po klijentu, vrsti i periodu."};
inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText markSubmitted{"Mark as submitted", "Shëno si të dorëzuar", "Označi kao predato"};
inline constexpr InlineText backToDraft{"Back to draft", "Kthe në draft", "Vrati u nacrt"};
inline constexpr InlineText remove{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText changeFailed{"The change was not saved. ", "Ndryshimi nuk u ruajt. ",
                                         "Promena nije sačuvana. "};

// The new-declaration dialog.
inline constexpr InlineText pickClients{"Pick the clients; each form is prepared from their data.",
                                        "Zgjidh klientët; çdo deklaratë përgatitet nga të dhënat e tyre.",
                                        "Izaberi klijente; svaka prijava se priprema iz njihovih podataka."};
inline constexpr InlineText month{"Month", "Muaji", "Mesec"};
inline constexpr InlineText quarter{"Quarter", "Tremujori", "Kvartal"};
inline constexpr InlineText year{"Year", "Viti", "Godina"};
inline constexpr InlineText boxDefaults{"Boxes (defaults)", "Fushat (paracaktim)", "Polja (podrazumevano)"};
inline constexpr InlineText declareZero{"Declare with zero", "Deklaro me zero", "Prijavi sa nulom"};
inline constexpr InlineText declareZeroWages{"Declare wages with zero", "Deklaro pagat me zero",
                                             "Prijavi plate sa nulom"};
inline constexpr InlineText services9{"Services 9 %", "Shërbime 9 %", "Usluge 9 %"};
inline constexpr InlineText trade3{"Trade 3 %", "Tregti 3 %", "Trgovina 3 %"};
inline constexpr InlineText appliesToAll{
    "Applies to everyone selected; change a single one in the list afterwards.",
    "Zbatohet për të gjithë të zgjedhurit; ndryshoje për secilin te lista më pas.",
    "Važi za sve izabrane; pojedinačno promeni kasnije u listi."};
inline constexpr InlineText selected{"Selected", "Të zgjedhur", "Izabrano"};
inline constexpr InlineText searchClients{"Search clients…", "Kërko klientë…", "Pretraži klijente…"};
inline constexpr InlineText selectAll{"Select all", "Zgjidh të gjithë", "Izaberi sve"};
inline constexpr InlineText noClientNeeds{"No client needs this form.", "Asnjë klient nuk e ka këtë deklaratë.",
                                          "Nijedan klijent ne podnosi ovu prijavu."};
inline constexpr InlineText notNeeded{"not needed", "s'i duhet", "nije potrebno"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText start{"Start", "Nis", "Pokreni"};
inline constexpr InlineText waiting{"Waiting for the clients' data…", "Po pritet të dhënat e klientëve…",
                                    "Čekaju se podaci klijenata…"};
inline constexpr InlineText readFailed{"The clients' data could not be read. ",
                                       "Të dhënat e klientëve nuk u lexuan. ",
                                       "Podaci klijenata nisu pročitani. "};
inline constexpr InlineText runFailed{"Stopped: ", "U ndal: ", "Zaustavljeno: "};
inline constexpr InlineText replaceTitle{"Replace submitted declarations?", "Të zëvendësohen deklaratat e dorëzuara?",
                                         "Zameniti predate prijave?"};
inline constexpr InlineText replaceMessage{
    "These declarations were marked submitted; preparing them again makes them drafts:",
    "Këto deklarata janë shënuar si të dorëzuara; përgatitja e tyre sërish i kthen në draft:",
    "Ove prijave su označene kao predate; ponovna priprema ih vraća u nacrt:"};
inline constexpr InlineText replace{"Replace", "Zëvendëso", "Zameni"};
inline constexpr InlineText keepSubmitted{"Leave them, prepare the others", "Lëri, përgatit të tjerat",
                                          "Ostavi ih, pripremi ostale"};

}  // namespace vt::declarations_texts
