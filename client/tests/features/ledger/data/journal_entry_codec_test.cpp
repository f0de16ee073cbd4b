/*
 * Converts journal entries to JSON rows and back, and checks what the codec refuses in each
 * direction. The error cases share one minimal row and change a single column of it. A refusal is
 * a std::invalid_argument whose text names the entry and, for a bad line, its position counted
 * from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "features/ledger/data/journal_entry_codec.h"

namespace vt {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Passes fromRow as it stands, so when one column is changed an error comes from that column.
Json minimalRow() { return Json{{"id", "je-1"}, {"company_id", "c1"}, {"date", "2025-03-31"}}; }

}  // namespace

TEST(JournalEntryCodec, WritesTheColumnsInOrderAndReadsTheEntryBack) {
  const JournalEntryCodec codec;
  // Balanced, as 128.8 = 110.0 + 18.8. One line has a partner and a description and two have
  // neither, so the row shows both the filled and the null or empty form.
  const JournalEntry entry{
      .id = QStringLiteral("je-inv-7"),
      .companyId = QStringLiteral("c1"),
      .date = QDate(2025, 3, 31),
      .description = QStringLiteral("Faturë 7 · Arbër"),
      .lines = {{.account = QStringLiteral("1200"),
                 .debit = 128.8,
                 .description = QStringLiteral("Arbër"),
                 .partnerId = QStringLiteral("p1")},
                {.account = QStringLiteral("7000"), .credit = 110.0},
                {.account = QStringLiteral("2100"), .credit = 18.8}},
      .source = JournalSource::saleInvoice,
      .sourceId = QStringLiteral("7"),
      .number = 0,
  };
  const Json row = codec.toRow(entry);
  const Json expected = Json::parse(R"({
    "id": "je-inv-7", "company_id": "c1", "date": "2025-03-31", "description": "Faturë 7 · Arbër",
    "source": "saleInvoice", "source_id": "7", "number": 0,
    "lines": [
      {"account": "1200", "debit": 128.8, "credit": 0.0, "description": "Arbër", "partner_id": "p1"},
      {"account": "7000", "debit": 0.0, "credit": 110.0, "description": "", "partner_id": null},
      {"account": "2100", "debit": 0.0, "credit": 18.8, "description": "", "partner_id": null}
    ]})");
  EXPECT_EQ(row, expected);
  EXPECT_EQ(row.dump(), expected.dump());  // key order too
  EXPECT_EQ(codec.fromRow(row), entry);
  // This read goes through printed text, so amounts such as 128.8 and letters such as ë must
  // survive printing and parsing too.
  EXPECT_EQ(codec.fromRow(Json::parse(row.dump())), entry);

  EXPECT_EQ(codec.table(), QStringLiteral("journal_entries"));
  EXPECT_EQ(codec.id(entry), QStringLiteral("je-inv-7"));
  EXPECT_EQ(codec.companyId(entry), QStringLiteral("c1"));

  // Without a source record the column is null, and it reads back as none.
  JournalEntry manual = entry;
  manual.sourceId.reset();
  manual.source = JournalSource::manual;
  // Not the 0 that a missing number reads as, so the round trip notices a dropped number.
  manual.number = 12;
  EXPECT_TRUE(codec.toRow(manual)["source_id"].is_null());
  EXPECT_EQ(codec.fromRow(codec.toRow(manual)), manual);
}

TEST(JournalEntryCodec, ReadsMissingColumnsAsTheirDefaults) {
  const JournalEntryCodec codec;
  // The expected entry names three members and takes the rest from the type's own defaults, so a
  // codec with other defaults fails here.
  const JournalEntry bare = codec.fromRow(minimalRow());
  EXPECT_EQ(bare, (JournalEntry{
                      .id = QStringLiteral("je-1"), .companyId = QStringLiteral("c1"), .date = QDate(2025, 3, 31)}));

  // A null number or source id reads as a missing one does. In a line the side left out is 0.0, a
  // whole number is accepted as an amount, and a null description gives the default.
  Json row = minimalRow();
  row["source"] = "vatReturn";
  row["number"] = nullptr;
  row["source_id"] = nullptr;
  row["lines"] = Json::parse(R"([{"account": "1000", "debit": 5}, {"account": "7000", "credit": 5,
                                  "description": null, "partner_id": "p9"}])");
  const JournalEntry entry = codec.fromRow(row);
  EXPECT_EQ(entry.source, JournalSource::vatReturn);
  EXPECT_EQ(entry.number, 0);
  EXPECT_FALSE(entry.sourceId);
  const QList<JournalLine> lines{{.account = QStringLiteral("1000"), .debit = 5.0},
                                 {.account = QStringLiteral("7000"), .credit = 5.0, .partnerId = QStringLiteral("p9")}};
  EXPECT_EQ(entry.lines, lines);

  // An instant is read as its local day.
  row["date"] = QDateTime(QDate(2025, 6, 1), QTime(10, 30)).toUTC().toString(Qt::ISODateWithMs).toStdString();
  EXPECT_EQ(codec.fromRow(row).date, QDate(2025, 6, 1));

  // Days stored before they were bounded to the years 1900 to 9999: a far
  // year as itself, "infinity" as no day.
  row["date"] = "294000-01-01";
  EXPECT_EQ(codec.fromRow(row).date, QDate(294000, 1, 1));
  // Unlike "yesterday" in the error cases below, this text does not throw; the entry loads with an
  // invalid date.
  row["date"] = "infinity";
  EXPECT_FALSE(codec.fromRow(row).date.isValid());
}

TEST(JournalEntryCodec, ARowItCannotReadThrowsNamingTheRow) {
  const JournalEntryCodec codec;
  struct Case {
    const char* name;
    const char* column;
    Json value;
    const char* message;  // part of the error text after the row's name
  };
  const Case cases[] = {
      {"unknown source", "source", "bank", "unknown source \"bank\""},
      {"source of another type", "source", 3, "unknown source 3"},
      {"no company", "company_id", nullptr, "\"company_id\""},
      {"company as a number", "company_id", 4, "\"company_id\""},
      {"no date", "date", nullptr, "\"date\""},
      {"unreadable date", "date", "yesterday", "yesterday"},
      {"fractional number", "number", 1.5, "\"number\""},
      {"number as text", "number", "3", "\"number\""},
      {"number past the integer range", "number", 18446744073709551615u, "\"number\""},
      {"lines not a list", "lines", Json::object(), "\"lines\""},
      {"line not an object", "lines", Json::parse(R"([{"account": "1000"}, 5])"), "line 2"},
      {"line without account", "lines", Json::parse(R"([{"debit": 5}])"), "line 1: \"account\""},
      {"debit as text", "lines", Json::parse(R"([{"account": "1000", "debit": "5"}])"), "line 1"},
      {"debit as true", "lines", Json::parse(R"([{"account": "1000", "debit": true}])"), "line 1: \"debit\""},
      {"infinite credit", "lines", Json::array({Json{{"account", "1000"}, {"credit", kInfinity}}}),
       "line 1: \"credit\" is not a finite number"},
      {"debit not a number", "lines", Json::array({Json{{"account", "1000"}, {"debit", std::nan("")}}}),
       "line 1: \"debit\" is not a finite number"},
  };
  for (const Case& c : cases) {
    Json row = minimalRow();
    row[c.column] = c.value;
    // Caught by hand because the text is checked too. A row that reads without an error reaches
    // ADD_FAILURE, and the loop goes on with the next case.
    try {
      codec.fromRow(row);
      ADD_FAILURE() << c.name << ": read without an error";
    } catch (const std::invalid_argument& error) {
      const std::string text = error.what();
      // A search from the back that starts at position 0 can match only there, so the text must
      // begin with the table and the row's id.
      EXPECT_EQ(text.rfind("journal_entries row \"je-1\": ", 0), 0u) << c.name << ": " << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    }
  }

  // There is no id to name the row by, so the text says that instead. The inner catch checks it
  // and throws again, because EXPECT_THROW needs the exception to leave the block.
  Json withoutId = minimalRow();
  withoutId.erase("id");
  EXPECT_THROW(
      {
        try {
          codec.fromRow(withoutId);
        } catch (const std::invalid_argument& error) {
          EXPECT_NE(std::string(error.what()).find("without an id"), std::string::npos) << error.what();
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_THROW(codec.fromRow(Json::array()), std::invalid_argument);
}

TEST(JournalEntryCodec, RefusesToWriteAnAmountThatIsNotAFiniteNumber) {
  // JSON has no NaN or infinity: written, they would become null and read
  // back as 0.
  const JournalEntryCodec codec;
  for (const double amount : {std::nan(""), kInfinity, -kInfinity}) {
    const JournalEntry debit{.id = "je-1", .companyId = "c1", .date = QDate(2025, 3, 31),
                             .lines = {{.account = "1000", .debit = 5}, {.account = "7000", .debit = amount}}};
    JournalEntry credit = debit;
    // Replaces the whole line, so the bad debit is gone from the copy and only the credit can
    // cause the error.
    credit.lines[1] = {.account = "7000", .credit = amount};
    for (const JournalEntry& entry : {debit, credit}) {
      try {
        codec.toRow(entry);
        ADD_FAILURE() << amount << " was written";
      } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"je-1\", line 2"), std::string::npos) << error.what();
      }
    }
  }
}

}  // namespace vt
