#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the import dialogs and the report views: English,
// Albanian, Serbian.
namespace vt::table_texts {

inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText downloadTemplate{"Download template", "Shkarko shabllonin", "Preuzmi šablon"};
inline constexpr InlineText chooseFile{"Choose file", "Zgjidh skedarin", "Izaberi datoteku"};
// The confirmation's title: the number of recognised rows, this, the number
// of skipped rows, then `skippedAfter`.
inline constexpr InlineText recognisedBetween{" rows recognised, ", " rreshta u njohën, ", " redova prepoznato, "};
inline constexpr InlineText skippedAfter{" skipped", " u kapërcyen", " preskočeno"};
inline constexpr InlineText updateNote{
    "Rows that match someone already on file update that record instead of adding a copy.",
    "Rreshtat që përputhen me dikë ekzistues e përditësojnë atë, nuk shtojnë kopje.",
    "Redovi koji se poklapaju sa postojećim zapisom ažuriraju ga umesto da dodaju kopiju."};
inline constexpr InlineText import{"Import", "Importo", "Uvezi"};
inline constexpr InlineText nothingRecognised{"No rows recognised. Check the headers against the template.",
                                              "Asnjë rresht nuk u njoh. Krahasoji kokat me shabllonin.",
                                              "Nijedan red nije prepoznat. Uporedi zaglavlja sa šablonom."};
// Followed by the error's text.
inline constexpr InlineText unreadableFile{"The file could not be read. ", "Skedari nuk u lexua dot. ",
                                           "Datoteka nije mogla da se pročita. "};

// The progress of a long import: rows read from the file, rows written of
// those recognised.
inline constexpr InlineText importing{"Importing…", "Po importohet…", "Uvoz u toku…"};
inline constexpr InlineText rowsRead{"Rows read: ", "Rreshta të lexuar: ", "Pročitano redova: "};
inline constexpr InlineText rowsWritten{"Rows written: ", "Rreshta të shkruar: ", "Upisano redova: "};
inline constexpr InlineText of{" of ", " nga ", " od "};
inline constexpr InlineText stop{"Stop", "Ndalo", "Zaustavi"};
// Followed by the error's text.
inline constexpr InlineText writeFailed{"The import stopped at a row that could not be saved. ",
                                        "Importi u ndal te një rresht që nuk u ruajt dot. ",
                                        "Uvoz je zaustavljen na redu koji nije mogao da se sačuva. "};
inline constexpr InlineText saveFailed{"The file could not be saved. ", "Skedari nuk u ruajt dot. ",
                                       "Datoteka nije mogla da se sačuva. "};

}  // namespace vt::table_texts
