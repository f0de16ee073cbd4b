/*
 * Converts documents and folders to JSON rows and back and checks both directions. Writing gives
 * snake_case columns with the time in UTC; reading fills absent or null optional columns with
 * defaults, but throws std::invalid_argument when an identifier is missing or a value has the
 * wrong type.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "features/documents/data/documents_codec.h"

namespace vt {

TEST(BusinessDocumentCodec, RoundTripsWithTheInstantInUtc) {
  const BusinessDocumentCodec codec;
  const BusinessDocument document{.id = "d1",
                                  .companyId = "c1",
                                  .folder = "blerje",
                                  .name = QStringLiteral("Faturë 1.pdf"),
                                  .path = "c1/blerje/d1-Fature_1.pdf",
                                  .size = 2048,
                                  .mime = "application/pdf",
                                  .note = QStringLiteral("shënim"),
                                  .linkedInvoiceId = QStringLiteral("inv-1"),
                                  .uploadedBy = QStringLiteral("u1"),
                                  .uploadedByName = "Arta",
                                  .createdAt = QDateTime(QDate(2025, 3, 30), QTime(1, 30, 15, 250),
                                                         QTimeZone(3600))};
  const Json row = codec.toRow(document);
  // 01:30:15.250 at an offset of 3600 seconds is 00:30:15.250 in UTC; the milliseconds are kept.
  EXPECT_EQ(row["created_at"], "2025-03-30T00:30:15.250Z");
  const BusinessDocument read = codec.fromRow(row);
  EXPECT_EQ(read.createdAt.toMSecsSinceEpoch(), document.createdAt.toMSecsSinceEpoch());
  // The instant was compared by itself above. With the original's time put in, this comparison
  // covers the other fields and doesn't depend on the zone the codec reads into.
  BusinessDocument sameZone = read;
  sameZone.createdAt = document.createdAt;
  EXPECT_EQ(sameZone, document);
  EXPECT_EQ(codec.table(), "documents");
}

TEST(BusinessDocumentCodec, MissingColumnsTakeTheirDefaults) {
  const BusinessDocumentCodec codec;
  // A missing created_at is filled from the clock, so the result can only be bounded by one
  // reading before the call and one after it.
  const QDateTime before = QDateTime::currentDateTime();
  const BusinessDocument bare = codec.fromRow(Json{{"id", "d1"}, {"company_id", "c1"}});
  EXPECT_EQ(bare.folder, "tjera");
  EXPECT_TRUE(bare.name.isEmpty() && bare.path.isEmpty() && bare.mime.isEmpty() && bare.note.isEmpty());
  EXPECT_TRUE(bare.uploadedByName.isEmpty());
  EXPECT_EQ(bare.size, 0);
  EXPECT_FALSE(bare.linkedInvoiceId || bare.uploadedBy);
  EXPECT_GE(bare.createdAt, before);
  EXPECT_LE(bare.createdAt, QDateTime::currentDateTime());

  // Fractions are cut, not rounded: 12.9 gives 12.
  EXPECT_EQ(codec.fromRow(Json{{"id", "d1"}, {"company_id", "c1"}, {"size", 12.9}, {"folder", nullptr}}).size, 12);
  EXPECT_THROW(codec.fromRow(Json{{"company_id", "c1"}}), std::invalid_argument);
  // Defaults stand in for absent columns, not for wrong types: a numeric id or a size given as
  // text throws.
  EXPECT_THROW(codec.fromRow(Json{{"id", 7}, {"company_id", "c1"}}), std::invalid_argument);
  EXPECT_THROW(codec.fromRow(Json{{"id", "d1"}, {"company_id", "c1"}, {"size", "big"}}), std::invalid_argument);
}

TEST(DocumentFolderCodec, RoundTripsAndDefaultsTheSort) {
  const DocumentFolderCodec codec;
  const DocumentFolder folder{.id = "f1", .companyId = "c1", .key = "kontrata", .title = "Kontrata", .sort = 106};
  // Comparing the dumped text pins the order of the columns too; a Json type that sorted its keys
  // would put company_id first.
  EXPECT_EQ(codec.toRow(folder).dump(), R"({"id":"f1","company_id":"c1","key":"kontrata","title":"Kontrata","sort":106})");
  EXPECT_EQ(codec.fromRow(codec.toRow(folder)), folder);
  EXPECT_EQ(codec.fromRow(Json{{"id", "f1"}, {"company_id", "c1"}, {"sort", nullptr}}).sort, 100);
  EXPECT_EQ(codec.fromRow(Json{{"id", "f1"}, {"company_id", "c1"}, {"sort", 12.9}}).sort, 12);
  EXPECT_THROW(codec.fromRow(Json{{"id", "f1"}}), std::invalid_argument);
}

}  // namespace vt
