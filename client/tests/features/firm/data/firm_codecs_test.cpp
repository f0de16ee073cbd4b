/*
 * Checks how declarations, books and period closings are read from JSON rows and written back.
 * Most cases take a minimal row and change one column through with(), so a failure points at that
 * column. Optional columns that are missing take defaults, while a present value of the wrong kind
 * is refused with std::invalid_argument. Two places are more lenient: an unknown type code reads
 * as the VAT return, and a box that holds no number reads as 0.
 */
#include "features/firm/data/firm_codecs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/data/column_values.h"

namespace vt::test {
namespace {

// Leaves out status, boxes, total, note and the times, so a test sees their defaults unless it
// adds them.
const Json kDeclaration = Json::parse(R"({"id": "c1:TV:2025-03", "company_id": "c1", "type": "TV", "period": "2025-03"})");

// Takes the row by value, so the shared constant stays as it is; the key is added or replaced in
// the copy.
Json with(Json row, const char* key, Json value) {
  row[key] = std::move(value);
  return row;
}

TEST(DeclarationCodecTest, TypeCodesThatNameNoFormReadAsTheVatReturn) {
  const DeclarationCodec codec;
  const struct {
    const char* code;
    DeclarationType type;
  } cases[] = {{"XX", DeclarationType::tv}, {"tv", DeclarationType::tv}, {"WR", DeclarationType::wr},
               {"PD", DeclarationType::pd}};
  // "XX" falls back to tv without a throw, while WR and PD show that the fallback does not swallow
  // known codes.
  for (const auto& c : cases) EXPECT_EQ(codec.fromRow(with(kDeclaration, "type", c.code)).type, c.type) << c.code;
}

TEST(DeclarationCodecTest, AMinimalRowIsAnEmptyDraftAndBoxesKeepTheirDeliveredOrder) {
  const DeclarationCodec codec;
  const Declaration bare = codec.fromRow(kDeclaration);
  EXPECT_EQ(bare.status, DeclarationStatus::draft);
  EXPECT_TRUE(bare.boxes.isEmpty());
  EXPECT_EQ(bare.total, 0);
  EXPECT_EQ(bare.note, "");
  EXPECT_FALSE(bare.createdAt);

  const Declaration read = codec.fromRow(with(kDeclaration, "boxes", Json::parse(R"({"C": 3, "A": 1.5, "B": null})")));
  // The keys arrive as C, A, B and must stay so; sorting them by name would give A, B, C. The null
  // box is kept, as 0.
  EXPECT_EQ(read.boxes, (QList<std::pair<QString, double>>{{"C", 3}, {"A", 1.5}, {"B", 0}}));
  // Boxes stored before they had to be numbers: a number in a text reads as
  // it, anything else as 0.
  const Declaration stored = codec.fromRow(
      with(kDeclaration, "boxes", Json::parse(R"({"A": "1e308", "B": [1], "C": {"a": 1}, "D": "x", "E": true})")));
  // None of these values throws, and true reads as 0, not 1. Only "1e308" holds a number and keeps
  // it.
  EXPECT_EQ(stored.boxes, (QList<std::pair<QString, double>>{{"A", 1e308}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}}));

  Declaration written = bare;
  written.boxes = {{"A", 1}, {"B", 2}, {"C", 3}};
  // Comparing the text fixes the order of the boxes and also their form: whole amounts are written
  // as 1.0, not 1.
  EXPECT_EQ(codec.toRow(written)["boxes"].dump(), R"({"A":1.0,"B":2.0,"C":3.0})");
}

TEST(DeclarationCodecTest, CopyWithSubmitsAndReturnsToDraft) {
  const QDateTime created(QDate(2025, 4, 2), QTime(9, 0));
  const QDateTime submittedAt(QDate(2025, 4, 10), QTime(12, 0));
  const Declaration draft{.id = "x", .boxes = {{"A", 1}}, .total = 5, .note = "n", .createdAt = created};
  const Declaration submitted = draft.copyWith(DeclarationStatus::submitted, submittedAt);
  EXPECT_EQ(submitted.status, DeclarationStatus::submitted);
  EXPECT_EQ(submitted.submittedAt, submittedAt);
  EXPECT_EQ(submitted.copyWith(DeclarationStatus::submitted, std::nullopt, false).createdAt, created);
  // With true as the third argument the copy must equal the draft again, which has no submission
  // time.
  const Declaration back = submitted.copyWith(DeclarationStatus::draft, std::nullopt, true);
  EXPECT_EQ(back, draft);
}

TEST(FirmCodecsTest, RecordsWithoutATimeAreStampedWhenWritten) {
  // The second taken off leaves room for a stamp without fractions: 09:00:00.7 written as 09:00:00
  // would otherwise fall before the start.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  const Json declaration = DeclarationCodec().toRow(Declaration{.id = "d", .companyId = "c1", .period = "2025"});
  const Json book = AtkBookCodec().toRow(AtkBook{.id = "b", .companyId = "c1", .period = "2025-T1"});
  const Json closing = PeriodClosingCodec().toRow(PeriodClosing{.id = "p", .companyId = "c1", .period = "2025-03"});
  // A closing carries its stamp in updated_at, the other two in created_at.
  for (const Json& stamp : {declaration["created_at"], book["created_at"], closing["updated_at"]}) {
    const std::optional<QDateTime> at = dateOf(stamp);
    ASSERT_TRUE(at);
    EXPECT_GE(*at, before);
    // The trailing Z marks the time as UTC, so it reads the same in whatever zone the test runs.
    EXPECT_TRUE(QString::fromStdString(stamp.get<std::string>()).endsWith('Z'));
  }
  // A missing submission time is not filled in: it means the declaration was not submitted.
  EXPECT_TRUE(declaration["submitted_at"].is_null());
}

TEST(AtkBookCodecTest, MissingColumnsReadAsTheirDefaultsAndCellsRoundTrip) {
  const AtkBookCodec codec;
  const AtkBook read = codec.fromRow(Json::parse(R"({"id": "b", "company_id": "c1", "period": "2025-03",
      "rows_count": 3.9, "rows": [["Nr", "Data"], [1, null, "x", 2.5]]})"));
  EXPECT_TRUE(read.vat);
  EXPECT_EQ(read.source, "registered");
  EXPECT_EQ(read.kind, BookKind::sales);
  // The fraction is cut off, not rounded, so 3.9 gives 3. The count is the column's own value and
  // is not taken from rows, which holds two.
  EXPECT_EQ(read.rowsCount, 3);
  ASSERT_EQ(read.rows.size(), 2);
  // Whole numbers become doubles, and a null becomes an empty cell that keeps its place in the
  // row.
  EXPECT_EQ(read.rows[1], (BookRow{BookCell{1.0}, BookCell{}, BookCell{QString("x")}, BookCell{2.5}}));
  AtkBook stamped = read;
  // Without a time toRow() would stamp the current one, and the record read back would differ from
  // the one written.
  stamped.createdAt = QDateTime(QDate(2025, 4, 1), QTime(8, 30));
  EXPECT_EQ(codec.fromRow(codec.toRow(stamped)), stamped);
}

TEST(PeriodClosingCodecTest, ANullStageReadsAsNoneAndIsWrittenAsNull) {
  const PeriodClosingCodec codec;
  const PeriodClosing closing =
      codec.fromRow(Json::parse(R"({"id": "p", "company_id": "c1", "period": "2025-03", "stage": null})"));
  EXPECT_FALSE(closing.stage);
  EXPECT_FALSE(closing.booksDone);
  EXPECT_TRUE(codec.toRow(closing)["stage"].is_null());
  PeriodClosing staged = closing;
  staged.stage = ClosingStage::review;
  staged.vatDone = true;
  // Set for the round trip, since a closing without a time is stamped on writing.
  staged.updatedAt = QDateTime(QDate(2025, 4, 1), QTime(8, 30));
  EXPECT_EQ(codec.fromRow(codec.toRow(staged)), staged);
}

TEST(FirmCodecsTest, RowsThatCannotBeReadAreRefused) {
  const Json book = Json::parse(R"({"id": "b", "company_id": "c1", "period": "2025-03"})");
  const Json closing = Json::parse(R"({"id": "p", "company_id": "c1", "period": "2025-03"})");
  // An unknown code is not treated alike everywhere: status, kind and stage refuse it, whereas a
  // declaration's type falls back and is refused only when it is not text.
  const struct {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"declaration without period", [] { DeclarationCodec().fromRow(Json::parse(R"({"id": "d", "company_id": "c1", "type": "TV"})")); }},
      {"declaration type not text", [] { DeclarationCodec().fromRow(with(kDeclaration, "type", 3)); }},
      {"boxes not an object", [] { DeclarationCodec().fromRow(with(kDeclaration, "boxes", Json::array())); }},
      {"total not a number", [] { DeclarationCodec().fromRow(with(kDeclaration, "total", "5")); }},
      {"unknown status", [] { DeclarationCodec().fromRow(with(kDeclaration, "status", "sent")); }},
      {"unknown kind", [&] { AtkBookCodec().fromRow(with(book, "kind", "both")); }},
      {"rows not arrays", [&] { AtkBookCodec().fromRow(with(book, "rows", Json::array({1, 2}))); }},
      {"rows_count not a number", [&] { AtkBookCodec().fromRow(with(book, "rows_count", "3")); }},
      {"vat not a boolean", [&] { AtkBookCodec().fromRow(with(book, "vat", "yes")); }},
      {"unknown stage", [&] { PeriodClosingCodec().fromRow(with(closing, "stage", "closed")); }},
      {"done flag not a boolean", [&] { PeriodClosingCodec().fromRow(with(closing, "vat_done", 1)); }},
  };
  // An error of the JSON library's own type would fail the case, so the codecs must turn what they
  // meet into std::invalid_argument.
  for (const auto& c : cases) EXPECT_THROW(c.read(), std::invalid_argument) << c.what;
}

}  // namespace
}  // namespace vt::test
