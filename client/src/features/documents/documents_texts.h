#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the documents: English, Albanian, Serbian.
namespace vt::documents_texts {

inline constexpr InlineText documents{"Documents", "Dokumentet", "Dokumenti"};

// The built-in folders' titles, in their order.
inline constexpr InlineText folderOther{"Other documents", "Dokumente tjera", "Ostali dokumenti"};
inline constexpr InlineText folderPurchases{"Purchase invoices", "Faturat e blerjes", "Fakture nabavke"};
inline constexpr InlineText folderAssets{"Fixed-asset invoices", "Faturat e mjeteve themelore",
                                         "Fakture osnovnih sredstava"};
inline constexpr InlineText folderSales{"Sales invoices", "Faturat e shitjes", "Fakture prodaje"};
inline constexpr InlineText folderExpenses{"Expense invoices", "Faturat e shpenzimeve", "Fakture troškova"};
inline constexpr InlineText folderZReport{"Sales from the Z report", "Shitjet nga Z-raporti",
                                          "Prodaja iz Z izveštaja"};

// Actions.
inline constexpr InlineText whichFolder{"Which folder?", "Në cilën dosje?", "U koju fasciklu?"};
inline constexpr InlineText uploadFailed{"Upload failed: ", "Ngarkimi dështoi: ", "Otpremanje nije uspelo: "};
inline constexpr CountedText filesUploaded{{"%n file uploaded", "%n skedar u ngarkua", "Otpremljeno fajlova: %n"},
                                           {"%n files uploaded", "%n skedarë u ngarkuan", "Otpremljeno fajlova: %n"}};
inline constexpr InlineText tooLargePrefix{"The file is larger than ", "Skedari është më i madh se ",
                                           "Fajl je veći od "};
inline constexpr InlineText tooLargeSuffix{", the most the store takes.", ", sa merr arkivi më së shumti.",
                                           ", koliko arhiva najviše prima."};
inline constexpr InlineText nameTooLong{
    "The file's extension is longer than 120 characters; rename the file and try again.",
    "Prapashtesa e skedarit është më e gjatë se 120 shkronja; riemërtoje skedarin dhe provo përsëri.",
    "Nastavak fajla je duži od 120 znakova; preimenuj fajl i pokušaj ponovo."};
inline constexpr InlineText couldNotOpen{"Could not open: ", "Nuk u hap: ", "Nije moguće otvoriti: "};
inline constexpr InlineText rename{"Rename", "Riemërto", "Preimenuj"};
inline constexpr InlineText fileName{"File name", "Emri i skedarit", "Naziv fajla"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText deleteTitle{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText deletePrefix{"Delete \"", "Ta fshij \"", "Obrisati \""};
inline constexpr InlineText deleteSuffix{"\"? The file is removed for good.", "\"? Skedari hiqet përgjithmonë.",
                                         "\"? Fajl se trajno uklanja."};
inline constexpr InlineText deleted{"Deleted", "U fshi", "Obrisano"};
inline constexpr InlineText newFolder{"New folder", "Dosje e re", "Nova fascikla"};
inline constexpr InlineText folderName{"Folder name", "Emri i dosjes", "Naziv fascikle"};
inline constexpr InlineText create{"Create", "Krijo", "Napravi"};
inline constexpr InlineText folderExists{"A folder with that name already exists.",
                                         "Një dosje me këtë emër ekziston tashmë.",
                                         "Fascikla sa tim nazivom već postoji."};
inline constexpr InlineText deleteFolder{"Delete folder", "Fshi dosjen", "Obriši fasciklu"};
inline constexpr InlineText deleteFolderPrefix{"Delete the folder \"", "Ta fshij dosjen \"", "Obrisati fasciklu \""};
inline constexpr InlineText deleteFolderSuffix{"\"? Its files move to \"Other documents\".",
                                               "\"? Skedarët e saj kalojnë te \"Dokumente tjera\".",
                                               "\"? Njeni fajlovi prelaze u \"Ostali dokumenti\"."};
inline constexpr InlineText actionFailed{"The change was not saved: ", "Ndryshimi nuk u ruajt: ",
                                         "Izmena nije sačuvana: "};

// The page.
inline constexpr CountedText records{{"%n record", "%n regjistrim", "%n zapis"}, {"%n records", "%n regjistrime", "%n zapisa"}};
inline constexpr InlineText everyFile{"Every file of the business in one place: invoices, contracts, bank statements.",
                                      "Çdo skedar i biznesit në një vend: faturat, kontratat, ekstraktet e bankës.",
                                      "Svaki fajl firme na jednom mestu: fakture, ugovori, izvodi iz banke."};
inline constexpr InlineText upload{"Upload", "Ngarko", "Otpremi"};
inline constexpr InlineText searchFiles{"Search files…", "Kërko skedarë…", "Pretraži fajlove…"};
inline constexpr InlineText pickOrDrop{"Click to pick files, or drop them here",
                                       "Kliko për të zgjedhur skedarë, ose lëshoji këtu",
                                       "Klikni da izabereš fajlove, ili ih spusti ovde"};
inline constexpr InlineText noMatch{"No document matches the search.", "Asnjë dokument nuk përputhet me kërkimin.",
                                    "Nijedan dokument ne odgovara pretrazi."};
inline constexpr InlineText emptyFolder{
    "This folder is empty. Upload the invoice, the contract or the bank statement.",
    "Kjo dosje është bosh. Ngarko faturën, kontratën apo ekstraktin e bankës.",
    "Ova fascikla je prazna. Otpremi fakturu, ugovor ili izvod iz banke."};
inline constexpr CountedText files{{"%n file", "%n skedar", "%n fajl"}, {"%n files", "%n skedarë", "%n fajlova"}, "%n fajla"};
inline constexpr InlineText noFilesYet{"No files yet", "Ende asnjë skedar", "Još nema fajlova"};
inline constexpr InlineText lastUpload{"Last upload ", "Ngarkimi i fundit ", "Poslednje otpremanje "};
inline constexpr InlineText by{"by ", "nga ", "od "};
inline constexpr InlineText invoice{"Invoice ", "Fatura ", "Faktura "};
inline constexpr InlineText open{"Open", "Hape", "Otvori"};
inline constexpr InlineText download{"Download", "Shkarko", "Preuzmi"};
inline constexpr InlineText moveTo{"Move to…", "Zhvendos te…", "Premesti u…"};
inline constexpr InlineText uploading{"Uploading ", "Po ngarkohen ", "Otprema se "};
inline constexpr InlineText of{" of ", " nga ", " od "};

}  // namespace vt::documents_texts
