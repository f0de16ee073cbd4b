/*
 * Holds the assistant's wording as compile-time constants, with the languages of each text side by
 * side. A caller picks one with in(), as the local repository does with localAnswer. Position
 * alone ties a string to its language, so two swapped strings still compile and show the wrong
 * one. Several texts are fragments ending in a space or an open bracket, and the code that shows
 * them has to supply the rest. The constants are inline, so many sources can include the header
 * and still share one definition of each.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the assistant: English, Albanian, Serbian.
namespace vt::assistant_texts {

inline constexpr InlineText ask{"Ask the accountant", "Pyet kontabilistin", "Pitaj računovođu"};
inline constexpr InlineText title{"The Accountant", "Kontabilisti", "Računovođa"};
inline constexpr InlineText newChat{"New chat", "Bisedë e re", "Novi razgovor"};
inline constexpr InlineText recent{"Recent", "Së fundmi", "Nedavno"};
// Named remove although it reads "Delete", because delete is a C++ keyword and cannot name a
// constant.
inline constexpr InlineText remove{"Delete", "Fshij", "Obriši"};
// "<used>/<limit> messages this month", counted by the limit.
inline constexpr CountedText usage{{"%n message this month", "%n mesazh këtë muaj", "%n poruka ovog meseca"},
                                   {"%n messages this month", "%n mesazhe këtë muaj", "%n poruka ovog meseca"},
                                   "%n poruke ovog meseca"};
inline constexpr InlineText hint{"Write a message…", "Shkruaj një mesazh…", "Napiši poruku…"};
inline constexpr InlineText send{"Send", "Dërgo", "Pošalji"};
inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText footer{"Answers only about accounting and tax in Kosovo and about Vantorel.",
                                   "Përgjigjet vetëm për llogaritari e tatime në Kosovë dhe për Vantorel.",
                                   "Odgovara samo o računovodstvu i porezima na Kosovu i o Vantorelu."};
// The answer of the local build, which has no model.
inline constexpr InlineText localAnswer{
    "The Accountant works in the online version, with the office's account. This is the demonstration without a "
    "model.",
    "Kontabilisti punon në versionin online, me llogarinë e zyrës. Këtu është demonstrimi pa model.",
    "Računovođa radi u onlajn verziji, sa nalogom kancelarije. Ovo je demonstracija bez modela."};
inline constexpr InlineText welcome{"How can I help?", "Si mund të ndihmoj?", "Kako mogu da pomognem?"};
inline constexpr InlineText welcomeLine{"Invoices, books, declarations and the law of Kosovo. Just ask.",
                                        "Fatura, libra, deklarata dhe ligji i Kosovës. Vetëm pyet.",
                                        "Fakture, knjige, prijave i zakon Kosova. Samo pitaj."};
// Ends inside an open bracket in all three languages, so whoever shows it must append the figures
// and the closing bracket.
inline constexpr InlineText quota{"The monthly message limit is reached (", "Kufiri mujor i mesazheve u arrit (",
                                  "Mesečni limit poruka je dostignut ("};
// The setting's name is the same in each language, since it is an identifier to look up and not a
// word to translate. If the setting is renamed, all three strings have to follow.
inline constexpr InlineText missingKey{"The model key is not set yet (VANTOREL_ASSISTANT_MODEL_KEY_FILE).",
                                       "Çelësi i modelit nuk është vendosur ende (VANTOREL_ASSISTANT_MODEL_KEY_FILE).",
                                       "Ključ modela još nije postavljen (VANTOREL_ASSISTANT_MODEL_KEY_FILE)."};

// The four suggestions of the welcome view.
struct Suggestion {
  InlineText title;
  InlineText subtitle;
  // Words in square brackets are gaps for the user to fill. They are translated with the sentence,
  // "[client]", "[klienti]" and "[klijent]", so code cannot search for one fixed spelling.
  InlineText prompt;
  // One plain number for the three languages, as the icon does not change with the text.
  unsigned icon;
};
// The array takes its length from its entries, so adding or removing one changes what a loop over
// it yields. The invoice and pro-forma prompts end with "€ ", whose last space keeps further
// typing apart from the amount. The book prompt has one gap in mid-sentence, and the question
// about the law has none, so it is complete as it stands.
inline constexpr Suggestion suggestions[] = {
    {{"Create an invoice", "Krijo një faturë", "Napravi fakturu"},
     {"from you or a client", "prej teje ose një klienti", "od tebe ili klijenta"},
     {"Create an invoice from [client] for [customer], [service], [amount] € ",
      "Krijo një faturë nga [klienti] për [blerësi], [shërbimi], [shuma] € ",
      "Napravi fakturu od [klijent] za [kupac], [usluga], [iznos] € "},
     0xef6e},
    {{"ATK book", "Libri i ATK-së", "ATK knjiga"},
     {"purchases or sales", "blerje ose shitje", "nabavke ili prodaja"},
     {"Produce the ATK sales and purchase books of [client] for last month",
      "Prodho librat e shitjes dhe blerjes të ATK-së të [klienti] për muajin e kaluar",
      "Napravi ATK knjige prodaje i nabavke za [klijent] za prošli mesec"},
     0xea19},
    {{"Pro-forma", "Pro-faturë", "Profaktura"},
     {"an offer for a customer", "ofertë për një blerës", "ponuda za kupca"},
     {"Make a pro-forma from [client] for [customer], [service], [amount] € ",
      "Bëj një pro-faturë nga [klienti] për [blerësi], [shërbimi], [shuma] € ",
      "Napravi profakturu od [klijent] za [kupac], [usluga], [iznos] € "},
     0xf1b6},
    {{"Ask about the law", "Pyet për ligjin", "Pitaj o zakonu"},
     {"deadlines, rates, articles", "afate, norma, nene", "rokovi, stope, članovi"},
     {"When is the VAT return due and what happens if the date falls on a weekend?",
      "Kur është afati i deklaratës së TVSH-së dhe çka ndodh kur data bie në fundjavë?",
      "Kada je rok za PDV prijavu i šta ako datum padne na vikend?"},
     0xe90e},
};

// A tool call waiting for the user.
inline constexpr InlineText confirm{"Confirm", "Konfirmo", "Potvrdi"};
// The counterpart of confirm; the two answer the same waiting call.
inline constexpr InlineText decline{"Decline", "Refuzo", "Odbij"};

namespace proposal {
// Names two effects, issuing and posting, where the pro-forma title below promises storage alone.
// Keep that difference in each language, because the user agrees to what the title says.
inline constexpr InlineText invoice{"Issue and post invoice", "Lësho dhe regjistro faturën", "Izdaj i proknjiži fakturu"};
inline constexpr InlineText proforma{"Store pro-forma", "Ruaj pro-faturën", "Sačuvaj profakturu"};
// The labels ending in a colon and a space are prefixes: the value is appended directly, as in
// "Client: " followed by a name. Dropping the last space would run the two together.
inline constexpr InlineText client{"Client: ", "Klienti: ", "Klijent: "};
inline constexpr InlineText customer{"Customer: ", "Blerësi: ", "Kupac: "};
// Replaces the plain customer label when the customer is a new one, so that the user sees this
// before agreeing.
inline constexpr InlineText newCustomer{"New customer: ", "Blerës i ri: ", "Novi kupac: "};
// The label spells out the order of the figures that follow it: net, then VAT, then gross. With a
// net of 100 and VAT of 18 they would be 100, 18 and 118.
inline constexpr InlineText totals{"Net + VAT = gross: ", "Neto + TVSH = bruto: ", "Neto + PDV = bruto: "};
// A line's rate when it carries no VAT; the other rates are percentages.
inline constexpr InlineText withoutVat{"No VAT", "Pa TVSH", "Bez PDV"};
inline constexpr InlineText posts{"Posts the journal entry as the editor does", "Regjistron artikullin kontabël si editori",
                                  "Knjiži stavku kao editor"};
inline constexpr InlineText books{"Produce ATK books", "Prodho librat e ATK-së", "Napravi ATK knjige"};
inline constexpr InlineText salesBook{"Sales book", "Libri i shitjes", "Knjiga prodaje"};
inline constexpr InlineText purchaseBook{"Purchase book", "Libri i blerjes", "Knjiga nabavke"};
// Starts with a space because it is a suffix: after salesBook it gives "Sales book (replaces the
// stored one)".
inline constexpr InlineText replaces{" (replaces the stored one)", " (zëvendëson të ruajturin)", " (zamenjuje sačuvanu)"};
inline constexpr InlineText declaration{"Prepare declaration", "Përgatit deklaratën", "Pripremi prijavu"};
inline constexpr InlineText due{"Total due: ", "Për pagesë: ", "Za uplatu: "};
// Unlike the suffix for books, this is a whole phrase without a leading space or brackets, so it
// can stand on a line of its own.
inline constexpr InlineText replacesDeclaration{"Replaces a stored draft of the same period",
                                                "Zëvendëson draftin e ruajtur të së njëjtës periudhë",
                                                "Zamenjuje sačuvani nacrt istog perioda"};
inline constexpr InlineText mail{"E-mail invoice", "Dërgo faturën me email", "Pošalji fakturu emailom"};
// Neither this title nor the e-mail one ends with a space, so an invoice number put after them
// needs its own separator.
inline constexpr InlineText chat{"WhatsApp message for invoice", "Mesazh WhatsApp për faturën",
                                 "WhatsApp poruka za fakturu"};
inline constexpr InlineText recipient{"To: ", "Për: ", "Za: "};
// This and storesPhone end in a preposition and need the name of the record that will keep the
// value. They tell the user that agreeing also changes stored contact data, beyond the message
// itself.
inline constexpr InlineText storesAddress{"Stores the address on ", "Ruan adresën te ", "Čuva adresu kod "};
inline constexpr InlineText storesPhone{"Stores the phone on ", "Ruan telefonin te ", "Čuva telefon kod "};
}  // namespace proposal

// The tool cards.
namespace cards {
inline constexpr InlineText notDone{"Not done", "Nuk u krye", "Nije urađeno"};
// These titles report an action as finished, where the proposal texts name one that is still to be
// agreed to.
inline constexpr InlineText proformaCreated{"Pro-forma created", "Pro-faturë e krijuar", "Profaktura napravljena"};
inline constexpr InlineText invoiceCreated{"Invoice created", "Faturë e krijuar", "Faktura napravljena"};
inline constexpr InlineText booksProduced{"Books produced", "Librat u prodhuan", "Knjige napravljene"};
// The first group is the singular and the second the plural, in the usual language order. The last
// string is the extra Serbian form for small numbers: 1 red, 3 reda, 5 redova.
inline constexpr CountedText rows{{"%n row", "%n rresht", "%n red"}, {"%n rows", "%n rreshta", "%n redova"}, "%n reda"};
inline constexpr InlineText declarationPrepared{"Declaration prepared", "Deklarata u përgatit", "Prijava pripremljena"};
inline constexpr InlineText sentByEmail{"Sent by email", "U dërgua me email", "Poslato emailom"};
// Claims only that WhatsApp was opened with the message, not that anything was sent, in contrast
// to the e-mail title above.
inline constexpr InlineText whatsAppOpened{"WhatsApp opened with the message", "WhatsApp u hap me mesazhin",
                                           "WhatsApp otvoren sa porukom"};
inline constexpr InlineText clientsFound{"Clients found", "Klientët e gjetur", "Pronađeni klijenti"};
inline constexpr InlineText pageOpened{"Page opened", "Faqja u hap", "Stranica otvorena"};
inline constexpr InlineText open{"Open", "Hape", "Otvori"};
// Ends with a full stop and a space, so that a further sentence, such as the reason, can follow
// directly.
inline constexpr InlineText notSaved{"The file could not be saved. ", "Skedari nuk u ruajt dot. ",
                                     "Datoteka nije sačuvana. "};
}  // namespace cards

}  // namespace vt::assistant_texts
