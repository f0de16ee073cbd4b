/*
 * Holds the wordings of a file import as compile-time constants, English, Albanian and Serbian
 * side by side. The languages are told apart by position alone, so the order has to be kept in
 * each entry. Entries built around %n have a singular and a plural triple and one more Serbian
 * form. The markers %n, %1, %2 and %3 must stay in all the wordings of an entry, as they mark
 * where the values go. Where a text ends in a space, something is to follow it, so the space
 * belongs to the text.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the import dialogs and the report views: English,
// Albanian, Serbian.
namespace vt::table_texts {

inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText downloadTemplate{"Download template", "Shkarko shabllonin", "Preuzmi šablon"};
inline constexpr InlineText chooseFile{"Choose file", "Zgjidh skedarin", "Izaberi datoteku"};
// The confirmation's title: the recognised rows, then the skipped ones.
inline constexpr CountedText rowsRecognised{{"%n row recognised, ", "%n rresht u njoh, ", "%n red prepoznat, "},
                                            {"%n rows recognised, ", "%n rreshta u njohën, ", "%n redova prepoznato, "},
                                            "%n reda prepoznata, "};
// Completes the title begun by rowsRecognised, whose wordings end in a comma and a space: 12 and 3
// give "12 rows recognised, 3 skipped". Serbian has a form of its own after numbers such as 2, 3
// and 4 ("3 preskočena"), which is why one string stands outside the two triples.
inline constexpr CountedText rowsSkipped{{"%n skipped", "%n u kapërcye", "%n preskočen"},
                                         {"%n skipped", "%n u kapërcyen", "%n preskočeno"}, "%n preskočena"};
// What the import does with a row that matches a record already on file,
// under the preview: one of these, as the register's import does it.
inline constexpr InlineText matchUpdates{
    "Rows that match a record already on file update it instead of adding a copy.",
    "Rreshtat që përputhen me një regjistrim ekzistues e përditësojnë atë, nuk shtojnë kopje.",
    "Redovi koji se poklapaju sa postojećim zapisom ažuriraju ga umesto da dodaju kopiju."};
// Promises the opposite of matchUpdates: a stored record stays untouched even where the file's row
// differs. The wrong choice between them would mislead the user about their own data.
inline constexpr InlineText matchLeftAlone{
    "Only new rows are added; rows already on file are left as they are.",
    "Shtohen vetëm rreshtat e rinj; ata që janë tashmë në regjistër mbeten siç janë.",
    "Dodaju se samo novi redovi; oni koji su već evidentirani ostaju kakvi jesu."};
// Stands between the two texts above: a stored client keeps the details it has and gains only
// those it lacks. With a phone on file but no e-mail, a matching row would add the e-mail and
// leave the phone.
inline constexpr InlineText matchCompletes{
    "A client already on file is not added again; only the details it lacks are filled in from the file.",
    "Një klient që është tashmë në regjistër nuk shtohet sërish; plotësohen vetëm të dhënat që i mungojnë.",
    "Klijent koji je već evidentiran ne dodaje se ponovo; popunjavaju se samo podaci koji mu nedostaju."};
inline constexpr InlineText import{"Import", "Importo", "Uvezi"};
inline constexpr InlineText nothingRecognised{"No rows recognised. Check the headers against the template.",
                                              "Asnjë rresht nuk u njoh. Krahasoji kokat me shabllonin.",
                                              "Nijedan red nije prepoznat. Uporedi zaglavlja sa šablonom."};
// Every row recognised is already on file: nothing to import.
inline constexpr CountedText allOnFile{
    {"%n row is already on file and was left as it is; nothing to import.",
     "%n rresht është tashmë në regjistër dhe mbeti siç ishte; nuk ka çfarë të importohet.",
     "%n red je već evidentiran i ostao je kakav jeste; nema šta da se uveze."},
    {"%n rows are already on file and were left as they are; nothing to import.",
     "%n rreshta janë tashmë në regjistër dhe mbetën siç ishin; nuk ka çfarë të importohet.",
     "%n redova je već evidentirano i ostali su kakvi jesu; nema šta da se uveze."},
    "%n reda su već evidentirana i ostala su kakva jesu; nema šta da se uveze."};
// Followed by the error's text.
inline constexpr InlineText unreadableFile{"The file could not be read. ", "Skedari nuk u lexua dot. ",
                                           "Datoteka nije mogla da se pročita. "};

// Why a file was not read: a limit of what one file may hold (each with
// its bound), or a quote never closed (its row).
inline constexpr InlineText tooManyRows{"The file has more than %1 rows.", "Skedari ka më shumë se %1 rreshta.",
                                        "Datoteka ima više od %1 redova."};
inline constexpr InlineText tooManyCells{"The file has more than %1 cells.", "Skedari ka më shumë se %1 qeliza.",
                                         "Datoteka ima više od %1 ćelija."};
// An XLSX workbook can keep its strings in one shared table, to which the cells point by index.
// This text is about their number and textsTooLarge about their total size, since a few very long
// strings would pass a count.
inline constexpr InlineText tooManyTexts{"The file has more than %1 shared texts.",
                                         "Skedari ka më shumë se %1 tekste të përbashkëta.",
                                         "Datoteka ima više od %1 zajedničkih tekstova."};
inline constexpr InlineText textsTooLarge{"The file's shared texts take more than %1 MB.",
                                          "Tekstet e përbashkëta të skedarit zënë më shumë se %1 MB.",
                                          "Zajednički tekstovi datoteke zauzimaju više od %1 MB."};
inline constexpr InlineText textTooLarge{"The file holds more than %1 MB of text.",
                                         "Skedari mban më shumë se %1 MB tekst.",
                                         "Datoteka sadrži više od %1 MB teksta."};
inline constexpr InlineText fileTooLarge{"The file is larger than %1 MB.", "Skedari është më i madh se %1 MB.",
                                         "Datoteka je veća od %1 MB."};
// An XLSX file is a ZIP archive, so a small file can unpack to a large one. fileTooLarge is about
// the size of the file itself, this text about the total after unpacking, and partTooLarge about
// one part inside it.
inline constexpr InlineText unpacksTooLarge{"The file unpacks to more than %1 MB.",
                                            "Skedari i shpaketuar ka më shumë se %1 MB.",
                                            "Raspakovana datoteka ima više od %1 MB."};
// %1: the part's name inside the file, %2: the bound in MB.
inline constexpr InlineText partTooLarge{"A part of the file (%1) unpacks to more than %2 MB.",
                                         "Një pjesë e skedarit (%1) e shpaketuar ka më shumë se %2 MB.",
                                         "Deo datoteke (%1) raspakovan ima više od %2 MB."};
// A workbook that is no ZIP archive or lacks its parts; followed by the
// reader's own reason.
inline constexpr InlineText notAWorkbook{"The file is not an XLSX workbook, or it is damaged: ",
                                         "Skedari nuk është libër pune XLSX ose është i dëmtuar: ",
                                         "Datoteka nije XLSX radna sveska ili je oštećena: "};
inline constexpr InlineText textTooLong{"The file holds a text or tag longer than %1 MB.",
                                        "Skedari ka një tekst ose etiketë më të gjatë se %1 MB.",
                                        "Datoteka sadrži tekst ili oznaku dužu od %1 MB."};
// Takes the row where the quote opened, not the one where reading ended: an unclosed quote
// swallows the line breaks after it, so the end would not show the user where to look.
inline constexpr InlineText openQuote{"The quote opened in row %1 is never closed.",
                                      "Thonjëza e hapur në rreshtin %1 nuk mbyllet kurrë.",
                                      "Navodnik otvoren u redu %1 nikada se ne zatvara."};
// The progress of reading a chosen file.
inline constexpr InlineText readingFile{"Reading the file…", "Po lexohet skedari…", "Čitanje datoteke…"};

// An import's note on a row it left out: %1 the row, %2 the column's
// header, %3 the cell's text.
inline constexpr InlineText leftOutMissing{"Row %1: \"%2\" is empty", "Rreshti %1: \"%2\" është bosh",
                                           "Red %1: \"%2\" je prazno"};
// The wording puts %3 before %2, so the values go in by number, not by their place in the
// sentence. With 7, Price and abc for %1, %2 and %3 it reads: Row 7: "abc" in "Price" is not a
// number. The notes below that use three markers are numbered the same way.
inline constexpr InlineText unreadableCell{"Row %1: \"%3\" in \"%2\" is not a number",
                                           "Rreshti %1: \"%3\" te \"%2\" nuk është numër",
                                           "Red %1: \"%3\" u \"%2\" nije broj"};
// The bounds are written out in each language, so a change to the decimals a column keeps has to
// be made here too. By these words 1.234 is too fine for a column in cents but fits a price.
inline constexpr InlineText tooManyDecimals{
    "Row %1: \"%3\" in \"%2\" has more decimals than this column keeps (cents; four for a price)",
    "Rreshti %1: \"%3\" te \"%2\" ka më shumë decimale se sa mban kjo kolonë (centë; katër për çmim)",
    "Red %1: \"%3\" u \"%2\" ima više decimala nego što ova kolona čuva (centi; četiri za cenu)"};
// A separator before three digits has two readings: 1,500 is fifteen hundred where the comma
// groups thousands, and one and a half where it marks decimals. Both spellings offered avoid this:
// 1500 has no separator, and 1,50 has only two digits after it.
inline constexpr InlineText ambiguousCell{
    "Row %1: \"%3\" in \"%2\" may be thousands or decimals; write thousands without a separator (1500), "
    "decimals with two digits (1,50)",
    "Rreshti %1: \"%3\" te \"%2\" mund të jetë mijëshe ose decimale; shkruaji mijëshet pa ndarës (1500), "
    "decimalet me dy shifra (1,50)",
    "Red %1: \"%3\" u \"%2\" može biti hiljade ili decimale; napiši hiljade bez razdvajača (1500), "
    "decimale sa dve cifre (1,50)"};
inline constexpr InlineText notADate{"Row %1: \"%3\" in \"%2\" is not a date",
                                     "Rreshti %1: \"%3\" te \"%2\" nuk është datë",
                                     "Red %1: \"%3\" u \"%2\" nije datum"};
inline constexpr InlineText belowZero{"Row %1: \"%3\" in \"%2\" is below zero",
                                      "Rreshti %1: \"%3\" te \"%2\" është nën zero",
                                      "Red %1: \"%3\" u \"%2\" je ispod nule"};
// Zero itself is what parts this from belowZero: 0 is not above zero, yet not below it either.
inline constexpr InlineText notAboveZero{"Row %1: \"%3\" in \"%2\" is not above zero",
                                         "Rreshti %1: \"%3\" te \"%2\" nuk është mbi zero",
                                         "Red %1: \"%3\" u \"%2\" nije iznad nule"};
// %2: the repeated number.
inline constexpr InlineText repeatedRow{"Row %1: \"%2\" is already on file or earlier in the file",
                                        "Rreshti %1: \"%2\" është tashmë i regjistruar ose më lart në skedar",
                                        "Red %1: \"%2\" je već evidentiran ili ranije u datoteci"};
inline constexpr InlineText noAmountRow{"Row %1 holds no amount", "Rreshti %1 nuk ka asnjë shumë",
                                        "Red %1 nema nijedan iznos"};
// %2: a column the list needs.
inline constexpr InlineText noColumnsRow{
    "Row %1: no header names a column this list needs (such as \"%2\"); nothing was read",
    "Rreshti %1: asnjë kokë nuk emërton kolonë që i duhet kësaj liste (si \"%2\"); nuk u lexua asgjë",
    "Red %1: nijedno zaglavlje ne imenuje kolonu koja je potrebna ovoj listi (kao \"%2\"); ništa nije učitano"};
inline constexpr InlineText misalignedRow{"Row %1: its cells do not line up with the header",
                                          "Rreshti %1: qelizat nuk përputhen me kokat e kolonave",
                                          "Red %1: ćelije se ne poklapaju sa zaglavljem"};

// The progress of a long import: rows read from the file, rows written of
// those recognised.
inline constexpr InlineText importing{"Importing…", "Po importohet…", "Uvoz u toku…"};
inline constexpr InlineText rowsRead{"Rows read: ", "Rreshta të lexuar: ", "Pročitano redova: "};
inline constexpr InlineText rowsWritten{"Rows written: ", "Rreshta të shkruar: ", "Upisano redova: "};
// The spaces on both sides let it stand directly between two numbers: rowsWritten, 120, this text
// and 500 join to "Rows written: 120 of 500".
inline constexpr InlineText of{" of ", " nga ", " od "};
inline constexpr InlineText stop{"Stop", "Ndalo", "Zaustavi"};
// Followed by the error's text.
inline constexpr InlineText writeFailed{"The import stopped at a row that could not be saved. ",
                                        "Importi u ndal te një rresht që nuk u ruajt dot. ",
                                        "Uvoz je zaustavljen na redu koji nije mogao da se sačuva. "};
// Speaks of a file being written, where unreadableFile speaks of one being read.
inline constexpr InlineText saveFailed{"The file could not be saved. ", "Skedari nuk u ruajt dot. ",
                                       "Datoteka nije mogla da se sačuva. "};

}  // namespace vt::table_texts
