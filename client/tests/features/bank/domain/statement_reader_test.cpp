/*
 * Reads bank statement exports of many shapes into transactions, and filters out those an account
 * already holds. The reader takes the amount column from the header and refuses the whole file
 * when it cannot settle the amount or date column; otherwise a filled row below the header becomes
 * either a line or a reported problem. The import step then compares the lines read with the
 * stored ones. Files are given as raw bytes, since the encoding is part of what is tested.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "features/bank/domain/statement_reader.h"

namespace vt {
namespace {

StatementRead readText(const QByteArray& file) { return StatementReader::read(file, "c1", "ba1"); }

TEST(StatementReader, ReadsAmountsDatesAndQuotedCellsOfRealLookingExports) {
  struct Case {
    const char* name;
    QByteArray file;
    QDate date;
    // Signed: a debit column gives a negative amount whether it is written 120,00 or -3.00, and a
    // credit column a positive one.
    double amount;
    // Cells that are neither the date, the amount nor the balance, joined by spaces in column
    // order: a second date ahead of the text gives "05.03.2025 Qira".
    const char* description;
  };
  // The cell separator and the decimal sign vary apart from each other. With both signs in a
  // number the last one is the decimal: 1.234,56 and -1,234.56 both keep their cents. With one
  // sign, two digits behind it make it a decimal, as in 12,50 and 12.50.
  const std::vector<Case> cases = {
      {"point decimals", "Data;Pershkrimi;Shuma\n2025-03-04;Qira;12.50\n", {2025, 3, 4}, 12.50, "Qira"},
      {"comma decimals", "Data;Pershkrimi;Shuma\n04.03.2025;Qira;12,50\n", {2025, 3, 4}, 12.50, "Qira"},
      {"thousands with points", "Data;Pershkrimi;Shuma\n04.03.2025;Fatura;1.234,56\n", {2025, 3, 4}, 1234.56,
       "Fatura"},
      {"thousands with commas, quoted in a comma file", "Date,Text,Amount\n2025-03-04,Rent,\"-1,234.56\"\n",
       {2025, 3, 4}, -1234.56, "Rent"},
      {"a separator inside quotes", "Date,Text,Ref,Amount\n2025-03-04,\"Pagesë, F-12\",R1,100\n", {2025, 3, 4}, 100,
       "Pagesë, F-12 R1"},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF" "Data;Pershkrimi;Shuma\r\n04.03.2025;Provizion;-3,00\r\n",
       {2025, 3, 4}, -3.0, "Provizion"},
      {"tabs", "Data\tTekst\tShuma\n2025-03-04\tKomision\t-0.40\n", {2025, 3, 4}, -0.40, "Komision"},
      {"the amount by its header, not the balance", "Data;Pershkrimi;Shuma;Bilanci\n04.03.2025;Qira;-450,00;1.000,00\n",
       {2025, 3, 4}, -450, "Qira"},
      {"columns in another order", "Shuma;Data;Pershkrimi\n12,50;04.03.2025;Qira\n", {2025, 3, 4}, 12.5, "Qira"},
      {"Windows-1250", "Data;P\xEBrshkrimi;Shuma\n04.03.2025;Pages\xEB \xE8" "ek;10\n", {2025, 3, 4}, 10, "Pagesë ček"},
      {"a separator after the last cell", "Data;Pershkrimi;Shuma\n04.03.2025;Qira;12,50;\n", {2025, 3, 4}, 12.5,
       "Qira"},
      // The amount by its header, whatever names the date; never the balance.
      {"an unnamed date", "Valuta;Pershkrimi;Shuma;Bilanci\n04.03.2025;Qira;-450,00;1000,00\n", {2025, 3, 4}, -450,
       "Qira"},
      {"a debit", "Data;Pershkrimi;Debi;Kredi;Bilanci\n04.03.2025;Qira;120,00;;880,00\n", {2025, 3, 4}, -120, "Qira"},
      {"a credit", "Data;Pershkrimi;Debi;Kredi;Bilanci\n05.03.2025;Arketim;;50,00;930,00\n", {2025, 3, 5}, 50,
       "Arketim"},
      {"a debit written negative", "Date,Text,Debit,Credit\n2025-03-04,Fee,-3.00,\n", {2025, 3, 4}, -3, "Fee"},
      // Negatives as banks write them.
      {"a negative in brackets", "Data;Pershkrimi;Shuma\n04.03.2025;Qira;(1.200,00)\n", {2025, 3, 4}, -1200,
       "Qira"},
      {"a minus behind", "Data;Pershkrimi;Shuma\n04.03.2025;Qira;1.200,00-\n", {2025, 3, 4}, -1200, "Qira"},
      {"a title line above the header", "Ekstrakti i llogarisë 1110\nData;Pershkrimi;Shuma\n04.03.2025;Qira;12,50\n",
       {2025, 3, 4}, 12.5, "Qira"},
      {"Windows-1252", "Data;Pershkrimi;Shuma\n04.03.2025;Caf\xE9 cr\xE8me;10\n", {2025, 3, 4}, 10, "Café crème"},
      // Names are whole words, dates before amounts: a value date is no value.
      {"a booking and a value date",
       "Booking date;Value date;Description;Debit;Credit;Balance\n04.03.2025;05.03.2025;Qira;120,00;;880,00\n",
       {2025, 3, 4}, -120, "05.03.2025 Qira"},
      {"a value date after the amount", "Description;Amount;Value date\nRent;-7,00;2025-03-06\n", {2025, 3, 6}, -7,
       "Rent"},
      // Lines above the header are titles, after a blank line too.
      {"an IBAN line and a blank one above the header",
       "IBAN;XK051212012345678906\n\nData;Pershkrimi;Shuma\n04.03.2025;Qira;12,50\n", {2025, 3, 4}, 12.5, "Qira"},
      {"a firm and a period in two cells above the header",
       "Banka Demo SH.A.;Periudha: 01.03.2025 - 31.03.2025\nData;Pershkrimi;Shuma\n04.03.2025;Qira;12,50\n",
       {2025, 3, 4}, 12.5, "Qira"},
  };
  for (const Case& c : cases) {
    const StatementRead read = readText(c.file);
    // Stops the whole test when a file does not give exactly one line, because first() below needs
    // one.
    ASSERT_EQ(read.lines.size(), 1) << c.name;
    EXPECT_TRUE(read.problems.isEmpty()) << c.name;
    const BankTransaction& line = read.lines.first();
    EXPECT_EQ(line.date, c.date) << c.name;
    EXPECT_EQ(line.amount, c.amount) << c.name;
    EXPECT_EQ(line.description, c.description) << c.name;
    EXPECT_EQ(line.companyId, "c1");
    EXPECT_EQ(line.bankAccountId, "ba1");
    EXPECT_FALSE(line.isMatched());
  }
}

TEST(StatementReader, ReportsEveryRowItCannotReadByItsRowAndGuessesNothing) {
  const StatementRead read = readText(
      "Data;Pershkrimi;Shuma\n"
      "04.03.2025;Qira;12.50\n"
      "\n"
      "05.03.2025;Gabim;abc\n"
      "31.02.2025;Data e gabuar;10\n"
      "06.03.2025;Vetem dy\n"
      "07.03.2025;Tre decimale;1.234\n"
      "08.03.2025;Mije;1.500\n"
      ";Pa date;5\n");
  EXPECT_EQ(read.lines.size(), 1);
  using R = LeftOutRow::Reason;
  // Rows are counted as in the file: the header is 1 and the blank line counts too, so abc stands
  // in row 4. 31.02.2025 has the right form but is no day of the calendar. A single point with
  // three digits behind it may group thousands or start decimals, so 1.234 and 1.500 are reported
  // rather than read.
  EXPECT_EQ(read.problems, (QList<LeftOutRow>{{4, R::notANumber, "Shuma", "abc"},
                                              {5, R::notADate, "Data", "31.02.2025"},
                                              {6, R::missing, "Shuma", ""},
                                              {7, R::ambiguousNumber, "Shuma", "1.234"},
                                              {8, R::ambiguousNumber, "Shuma", "1.500"},
                                              {9, R::missing, "Data", ""}}));
  EXPECT_TRUE(readText("").lines.isEmpty());
  // An empty file has nothing to refuse; refusal is for a file whose header cannot be used.
  EXPECT_EQ(readText("").refusal, StatementRead::Refusal::none);

  // A row with more cells than its header is reported, never shifted; a
  // header that ends in a separator has no column there.
  for (const QByteArray& header : {QByteArray("Date,Text,Amount"), QByteArray("Date,Text,Amount,")}) {
    // 12,50 without quotes splits into 12 and 50, which makes four cells for three columns. That
    // row is reported and the next is still read.
    const StatementRead shifted = readText(header + "\n2025-03-04,Rent,12,50\n2025-03-05,Fee,3\n");
    ASSERT_EQ(shifted.lines.size(), 1) << header.toStdString();
    EXPECT_EQ(shifted.lines[0].amount, 3);
    EXPECT_EQ(shifted.problems, (QList<LeftOutRow>{{2, R::misaligned, "", ""}})) << header.toStdString();
  }
  EXPECT_TRUE(readText("Data;Pershkrimi;Shuma\n").lines.isEmpty());
  // A comma that cuts an amount into an empty balance column: reported,
  // never 12.00.
  const StatementRead cut =
      readText("Date,Text,Amount,Balance\n2025-03-04,Rent,12,50,\n2025-03-05,Fee,-3.00,\n2025-03-06,Fee,-3,\n");
  // Row 2 has five cells for four columns, the last one empty. The rows below it have exactly
  // four, with an empty balance, and are read.
  EXPECT_EQ(cut.problems, (QList<LeftOutRow>{{2, R::misaligned, "", ""}}));
  ASSERT_EQ(cut.lines.size(), 2);
  EXPECT_EQ(cut.lines[0].amount, -3);
  EXPECT_EQ(cut.lines[1].amount, -3);

  // A debit and a credit both blank is no amount.
  EXPECT_EQ(readText("Data;Debi;Kredi\n04.03.2025;;\n").problems,
            (QList<LeftOutRow>{{2, R::missing, "Debi / Kredi", ""}}));
}

// A file whose headers name no amount is refused whole rather than read by
// guessing a column: a balance is never the amount.
TEST(StatementReader, RefusesAFileWhoseAmountOrDateColumnCannotBeNamed) {
  using Refusal = StatementRead::Refusal;
  // A lone debit column is not enough without its credit, and a balance never stands in. The
  // second file passes: Vlera is found as a word within its header, and its dates are found under
  // Valuta.
  const std::pair<QByteArray, Refusal> cases[] = {
      {"Data;Pershkrimi;Bilanci\n04.03.2025;Qira;1000\n", Refusal::noAmountColumn},
      {"Valuta;Pershkrimi;Vlera e re\n04.03.2025;Qira;10\n", Refusal::none},
      {"Data;Pershkrimi;Debi;Bilanci\n04.03.2025;Qira;120;880\n", Refusal::noAmountColumn},
      {"Col1;Col2;Col3\n04.03.2025;Qira;10\n", Refusal::noAmountColumn},
      {"Debi;Kredi;Bilanci\n120;;880\n;50;930\n", Refusal::noDateColumn},
  };
  for (const auto& [file, refusal] : cases) {
    const StatementRead read = readText(file);
    EXPECT_EQ(read.refusal, refusal) << file.toStdString();
    // A refusal is reported alone, with neither lines nor row problems beside it.
    if (refusal != Refusal::none) {
      EXPECT_TRUE(read.lines.isEmpty()) << file.toStdString();
      EXPECT_TRUE(read.problems.isEmpty()) << file.toStdString();
    }
  }
}

// Equal lines are counted rather than merged: each stored line accounts for one equal line of the
// statement, and what is left over is new.
TEST(StatementImport, KeepsOnlyWhatTheAccountDoesNotHoldYet) {
  const QByteArray file =
      "Data;Pershkrimi;Shuma\n"
      "04.03.2025;Kafe;2,50\n"
      "04.03.2025;Kafe;2,50\n"
      "05.03.2025;Qira;-450\n";
  const QList<BankTransaction> first = readText(file).lines;
  // Starts at a value no count can have, so the 0 below shows that the call wrote it.
  int skipped = -1;
  EXPECT_EQ(StatementImport::fresh({}, first, &skipped).size(), 3) << "two equal payments of a day both stay";
  EXPECT_EQ(skipped, 0);

  EXPECT_TRUE(StatementImport::fresh(first, readText(file).lines, &skipped).isEmpty());
  EXPECT_EQ(skipped, 3);

  // One of the two equal lines stored: the statement adds the other one.
  const QList<BankTransaction> more = StatementImport::fresh(first.mid(0, 1), readText(file).lines, &skipped);
  // One stored Kafe covers one of the two read, leaving the other and Qira; skipped is set anew by
  // each call, not added up.
  EXPECT_EQ(more.size(), 2);
  EXPECT_EQ(skipped, 1);

  // The same line on another account is another line.
  const QList<BankTransaction> elsewhere = StatementReader::read(file, "c1", "ba2").lines;
  EXPECT_EQ(StatementImport::fresh(first, elsewhere).size(), 3);
}

}  // namespace
}  // namespace vt
