/*
 * Tests the hosted repository against a fake client that records its calls and can be told to
 * fail. An upload involves two stores, the object bucket and the table, so a refused row must be
 * followed by removing the object. Deletion instead goes through one remote procedure, and opening
 * a document asks for a signed link that expires.
 */
#include "features/documents/data/supabase_documents_repository.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/wait_for.h"
#include "support/fake_hosted_data.h"

namespace vt {

TEST(SupabaseDocumentsRepository, ARefusedRowTakesItsBytesAlong) {
  auto client = std::make_shared<test::FakeHostedData>();
  // Only the row is refused; the bytes have been accepted by then, so there is an object to take
  // back.
  client->onUpsert = [](const QString&, const Json&) {
    return Future<void>::error(std::make_exception_ptr(std::runtime_error("row refused")));
  };
  // The upload below leaves uploadedBy unset, so the row's uploaded_by comes from this callback.
  SupabaseDocumentsRepository repository(client, [] { return std::optional<QString>("signed-in"); });
  const DocumentUpload file{.bytes = QByteArray("abc"),
                            .companyId = QStringLiteral("c1"),
                            .folder = QStringLiteral("blerje"),
                            .name = QStringLiteral("a.pdf"),
                            .mime = mimeOfName(QStringLiteral("a.pdf")),
                            .uploadedByName = QStringLiteral("Arta")};
  // Caught by hand to check the message: the caller must get the row's error, not one from the
  // cleanup.
  try {
    waitFor(repository.upload(file));
    ADD_FAILURE() << "the upload succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "row refused");
  }
  ASSERT_EQ(client->uploads.size(), 1u);
  EXPECT_EQ(client->uploads[0].bucket, "documents");
  EXPECT_FALSE(client->uploads[0].how.replace);
  EXPECT_EQ(client->uploads[0].how.contentType, "application/pdf");
  ASSERT_EQ(client->upserts.size(), 1u);
  EXPECT_EQ(client->upserts[0]["uploaded_by"], "signed-in");
  ASSERT_EQ(client->removedObjects.size(), 1u);
  // One removal with exactly the path that was uploaded, so no other object is touched.
  EXPECT_EQ(client->removedObjects[0], QStringList{client->uploads[0].path});
}

TEST(SupabaseDocumentsRepository, DeletesRowAndBytesInOneServerStep) {
  auto client = std::make_shared<test::FakeHostedData>();
  SupabaseDocumentsRepository repository(client);
  const BusinessDocument document{.id = "d1", .companyId = "c1", .path = "c1/tjera/d1-a.pdf"};
  waitFor(repository.remove(document));
  ASSERT_EQ(client->rpcs.size(), 1u);
  EXPECT_EQ(client->rpcs[0].name, "document_delete");
  EXPECT_EQ(client->rpcs[0].args, Json({{"p_id", "d1"}}));
  EXPECT_TRUE(client->removes.empty() && client->removedObjects.empty()) << "no separate row or object removal";

  // Set after the first removal has succeeded; from here on a failing procedure must reach the
  // caller as an error.
  client->onRpc = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(std::runtime_error("storage is down")));
  };
  EXPECT_THROW(waitFor(repository.remove(document)), std::runtime_error);

  // Opening still works while procedures fail, because the link is requested separately.
  EXPECT_EQ(waitFor(repository.openUrl(document)).toString(), "https://files.test/documents/c1/tjera/d1-a.pdf");
  ASSERT_EQ(client->signedLinks.size(), 1u);
  // The link is valid for one hour.
  EXPECT_EQ(client->signedLinks[0].args["seconds"], 3600);
}

}  // namespace vt
