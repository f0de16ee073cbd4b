/*
 * Holds the coupon texts as compile-time constants, each with its three languages in a fixed
 * order, and callers pick one with in(). The order is positional, so swapped strings still compile
 * and show the wrong language. Several entries are sentence fragments that the dialog joins with a
 * number, an amount or a name, so their spaces and brackets are part of the contract. Some
 * sentences also describe rules that code enforces, such as cancelling only on the day of issue; a
 * changed rule needs all three languages changed.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the coupon cancellation dialog, the coupon card and the
// payment question: English, Albanian, Serbian.
namespace vt::coupon_texts {

// Cancellation dialog.
inline constexpr InlineText cancelInvoice{"Cancel invoice", "Anulo faturën", "Storniraj fakturu"};
// The title when the sale has a coupon. Without one, cancelInvoice above serves as both the title
// and the confirm button.
inline constexpr InlineText cancelCouponTitle{"Cancel the fiscal coupon", "Anulimi i kuponit fiskal",
                                              "Storniranje fiskalnog računa"};
// The captions from here to `cashier` sit in a column fixed at 110 pixels without word wrap, so a
// longer translation would be cut off.
inline constexpr InlineText number{"Number", "Numri", "Broj"};
inline constexpr InlineText couponNo{"Coupon no.", "Kuponi nr.", "Račun br."};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText cashier{"Cashier", "Arkëtari", "Blagajnik"};
// Neighbouring literals are joined by the compiler and only the comma ends a language. Each piece
// therefore has to keep the space at its end, or two words run together.
inline constexpr InlineText otherDay{
    "This receipt is from another day: it can no longer be cancelled. Take the goods back with a return, which gets "
    "its own return coupon.",
    "Ky kupon është i një dite tjetër: nuk anulohet më. Malli kthehet me kthim, që merr kuponin e vet të kthimit.",
    "Ovaj račun je od drugog dana: više se ne može stornirati. Robu vrati kroz povraćaj, koji dobija svoj račun "
    "povraćaja."};
inline constexpr InlineText whatHappens{"What happens", "Çka ndodh", "Šta se dešava"};
// Ends in a space because the ten-digit coupon number and a full stop are appended: "... coupon
// no. 0000000123."
inline constexpr InlineText atkReceives{"ATK receives a cancellation coupon that refers to coupon no. ",
                                        "ATK merr kupon anulimi që i referohet kuponit nr. ",
                                        "PAK dobija storno račun koji se poziva na račun br. "};
// Follows the formatted amount, hence the leading space, and opens a bracket that the dialog
// closes after `card` or `cash`.
inline constexpr InlineText goesBack{" goes back to the customer (", " i kthehen klientit (", " se vraća kupcu ("};
// Stands inside the bracket opened by goesBack; the buttons of the payment question use payCard
// and payCash instead.
inline constexpr InlineText card{"Card", "Kartelë", "Kartica"};
inline constexpr InlineText cash{"Cash", "Para të gatshme", "Gotovina"};
// The dialog shows this line and the two after it for each sale, with or without a coupon. They
// describe what the cancellation does; the dialog itself only calls the submit function.
inline constexpr InlineText goodsBack{"The goods go back on the shelf.", "Malli kthehet në stok.",
                                      "Roba se vraća na zalihe."};
inline constexpr InlineText entriesRemoved{
    "The receipt's journal entries and its payment are removed from the books.",
    "Shënimet në ditar dhe pagesa e kuponit hiqen nga librat.",
    "Knjiženja i uplata računa se uklanjaju iz knjiga."};
inline constexpr InlineText originalStays{
    "The original receipt stays, marked as cancelled, with the reason and who cancelled it.",
    "Kuponi origjinal ruhet i shënuar si i anuluar, me arsyen dhe kush e anuloi.",
    "Originalni račun ostaje označen kao storniran, sa razlogom i ko ga je stornirao."};
inline constexpr InlineText reasonRecorded{"Reason (recorded)", "Arsyeja (ruhet)", "Razlog (beleži se)"};
// Replaces noteOptional as the caption when the reason is `other`, the one case in which an empty
// note blocks the confirmation.
inline constexpr InlineText describeReason{"Describe the reason", "Përshkruaje arsyen", "Opiši razlog"};
inline constexpr InlineText noteOptional{"Note (optional)", "Shënim (opsional)", "Napomena (opciono)"};
// The legal note: the instructions keep their numbers and names, the
// sentence is the window's.
inline constexpr InlineText legalNote{
    "A cancellation coupon must carry the reason and refer to the original coupon (UA MF No. 01/2026, art. 43 and "
    "art. 7.2.19; ATK technical requirements for SEF, art. 25.11). Transactions are never deleted: a cancellation is "
    "a new coupon and the original coupon stays (art. 25.5). Vantorel allows a cancellation only on the day of issue; "
    "for past days a return is made with a return coupon (art. 25.9).",
    "Kuponi i anulimit duhet të mbajë arsyen dhe t'i referohet kuponit origjinal (UA MF nr. 01/2026, neni 43 dhe "
    "neni 7.2.19; Kërkesat teknike të ATK-së për SEF, neni 25.11). Transaksionet nuk fshihen kurrë: anulimi është "
    "kupon i ri, kuponi origjinal ruhet (neni 25.5). Vantorel e lejon anulimin vetëm ditën e lëshimit; për ditët e "
    "kaluara bëhet kthim me kupon kthimi (neni 25.9).",
    "Storno račun mora da sadrži razlog i da se poziva na originalni račun (UA MF br. 01/2026, čl. 43 i čl. 7.2.19; "
    "tehnički zahtevi PAK-a za SEF, čl. 25.11). Transakcije se nikada ne brišu: storniranje je novi račun, a "
    "originalni račun ostaje (čl. 25.5). Vantorel dozvoljava storniranje samo na dan izdavanja; za protekle dane radi "
    "se povraćaj sa računom povraćaja (čl. 25.9)."};
// Ends in a space for the user's name, which the dialog appends with a full stop; with an empty
// name the whole line is left out.
inline constexpr InlineText recordedBy{"Recorded as cancelled by ", "Ruhet si e anuluar nga ",
                                       "Beleži se kao stornirano od "};
// Closes a dialog without doing anything, in the cancellation dialog as well as in the payment
// question. It is not the button that cancels a coupon.
inline constexpr InlineText dismiss{"Cancel", "Anulo", "Otkaži"};
// The confirm button when there is a coupon, worded apart from `dismiss` because the two stand in
// the same button row.
inline constexpr InlineText cancelCoupon{"Cancel coupon", "Anulo kuponin", "Storniraj račun"};
// Takes the place of the confirm button once the day of issue has passed.
inline constexpr InlineText returnItems{"Return items", "Kthe artikuj", "Vrati artikle"};

// Coupon card.
inline constexpr InlineText cancellationCoupon{"Cancellation coupon", "Kupon anulimi", "Storno račun"};
inline constexpr InlineText fiscalCoupon{"Fiscal coupon", "Kupon fiskal", "Fiskalni račun"};
inline constexpr InlineText reported{"Reported to ATK", "Raportuar në ATK", "Prijavljeno ATK-u"};
// The word OFFLINE is kept in all three languages; only the explanation after it is translated.
inline constexpr InlineText offline{"OFFLINE · not yet reported", "OFFLINE · ende pa raportuar",
                                    "OFFLINE · još nije prijavljeno"};
inline constexpr InlineText rejected{"Rejected by ATK", "Refuzuar nga ATK", "Odbijeno od ATK"};
inline constexpr InlineText dailyNo{"Daily no.", "Nr. ditor", "Dnevni br."};
inline constexpr InlineText nuikf{"NUIKF", "NUIKF", "NUIKF"};
inline constexpr InlineText transaction{"ATK transaction", "Transaksioni ATK", "ATK transakcija"};
inline constexpr InlineText sefIdentifier{"SEF identifier", "Nr. identifikues i SEF", "SEF identifikator"};
inline constexpr InlineText document{"Document", "Dokumenti", "Dokument"};
inline constexpr InlineText printCoupon{"Print coupon", "Printo kuponin", "Štampaj račun"};
inline constexpr InlineText verify{"Verify at ATK", "Verifiko në ATK", "Proveri u ATK"};
inline constexpr InlineText resend{"Resend", "Ridërgo", "Pošalji ponovo"};

// Verification dialog.
inline constexpr InlineText knows{"ATK knows this coupon", "ATK e njeh këtë kupon", "ATK prepoznaje ovaj račun"};
// Says only that no confirmation came, which is a weaker statement than `rejected` above.
inline constexpr InlineText notConfirmed{"ATK did not confirm the coupon", "ATK nuk e konfirmoi kuponin",
                                         "ATK nije potvrdio račun"};
inline constexpr InlineText business{"Business", "Biznesi", "Preduzeće"};
inline constexpr InlineText nui{"NUI", "NUI", "NUI"};
inline constexpr InlineText tax{"TVSH", "TVSH", "TVSH"};
inline constexpr InlineText timeLabel{"Time", "Koha", "Vreme"};
// The mention of the test environment is fixed wording and follows no setting.
inline constexpr InlineText qrNote{
    "This is how ATK reads the QR code, as the citizen app does (test environment).",
    "Kështu e lexon ATK kodin QR, si aplikacioni i qytetarit (ambienti i testit).",
    "Ovako ATK čita QR kod, kao aplikacija građanina (test okruženje)."};
inline constexpr InlineText closeButton{"Close", "Mbyll", "Zatvori"};

// How the customer paid, asked before a sale coupon is issued.
inline constexpr InlineText howPaid{"How did the customer pay?", "Si pagoi blerësi?", "Kako je kupac platio?"};
// The labels of the three payment buttons. Each button carries its own code, "cash", "card" or
// "other", so a label can be reworded without changing what is passed to the controller.
inline constexpr InlineText payCash{"Cash", "Arka", "Gotovina"};
inline constexpr InlineText payCard{"Card", "Kartelë", "Kartica"};
inline constexpr InlineText payOther{"Other", "Tjetër", "Drugo"};

}  // namespace vt::coupon_texts
