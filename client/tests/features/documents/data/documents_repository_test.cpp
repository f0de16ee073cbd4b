/*
 * Runs the local repository through upload, watch, open, download, update and remove, and checks
 * that a document's row and its bytes appear and vanish together. The bytes are found by the path
 * given at upload, which a later rename or move doesn't change. Folders are separate rows, so
 * deleting one doesn't touch the documents filed under its key.
 */
#include <gtest/gtest.h>

#include "features/documents/data/local_documents_repository.h"
#include "platform/async/wait_for.h"

namespace vt {

namespace {

// Each upload holds the three bytes "abc"; the size of 3 and the base64 text YWJj expected below
// follow from that.
DocumentUpload pdf(const QString& name, const QString& folder = QStringLiteral("blerje")) {
  return {.bytes = QByteArray("abc"),
          .companyId = QStringLiteral("c1"),
          .folder = folder,
          .name = name,
          .mime = mimeOfName(name),
          .uploadedBy = QStringLiteral("u1"),
          .uploadedByName = QStringLiteral("Arta")};
}

template <class T>
T latest(Stream<T> stream) {
  // A stream that emits nothing leaves this value-initialised, which for a list reads the same as
  // an emitted empty list.
  T value{};
  Subscription subscription = stream.listen([&value](const T& v) { value = v; });
  drainEvents();
  drainEvents();
  return value;
}

}  // namespace

TEST(LocalDocumentsRepository, KeepsRowsAndBytesTogether) {
  LocalDocumentsRepository repository;
  EXPECT_TRUE(latest(repository.watch("c1")).isEmpty()) << "the store starts empty";

  const BusinessDocument stored = waitFor(repository.upload(pdf(QStringLiteral("Faturë 1.pdf"))));
  // The path uses the cleaned name, with ë as e and the space as an underscore, behind the new id;
  // the row keeps the name as the user gave it.
  EXPECT_EQ(stored.path, "c1/blerje/" + stored.id + "-Fature_1.pdf");
  EXPECT_EQ(stored.name, QStringLiteral("Faturë 1.pdf"));
  EXPECT_EQ(stored.size, 3);
  EXPECT_EQ(stored.uploadedByName, "Arta");
  EXPECT_EQ(latest(repository.watch("c1")), QList<BusinessDocument>{stored});
  EXPECT_TRUE(latest(repository.watch("c2")).isEmpty());

  EXPECT_EQ(waitFor(repository.openUrl(stored)).toString(), "data:application/pdf;base64,YWJj");
  // Without a type on the document the link falls back to application/octet-stream, with the same
  // bytes.
  BusinessDocument untyped = stored;
  untyped.mime.clear();
  EXPECT_EQ(waitFor(repository.openUrl(untyped)).toString(), "data:application/octet-stream;base64,YWJj");
  EXPECT_EQ(waitFor(repository.download(stored)), "abc");

  const BusinessDocument moved = stored.copyWith(QStringLiteral("tjera"), QStringLiteral("Emri.pdf"));
  waitFor(repository.update(moved));
  EXPECT_EQ(latest(repository.watch("c1")), QList<BusinessDocument>{moved});
  EXPECT_EQ(waitFor(repository.download(moved)), "abc") << "the bytes stay under the first path";

  waitFor(repository.remove(moved));
  EXPECT_TRUE(latest(repository.watch("c1")).isEmpty());
  EXPECT_FALSE(repository.bytesAt(stored.path));
  // Downloading a removed document completes with empty bytes instead of an error.
  EXPECT_TRUE(waitFor(repository.download(moved)).isEmpty());

  // The extension with its dot is 122 characters, more than a whole name may have, so shortening
  // can't keep it. The upload fails and leaves no row behind.
  EXPECT_THROW(waitFor(repository.upload(pdf(QStringLiteral("a.") + QString(121, QLatin1Char('x'))))),
               DocumentNameTooLong);
  EXPECT_TRUE(latest(repository.watch("c1")).isEmpty());
}

TEST(LocalDocumentsRepository, DeletingAFolderLeavesItsDocuments) {
  LocalDocumentsRepository repository;
  const DocumentFolder folder{.id = "f1", .companyId = "c1", .key = "kontrata", .title = "Kontrata", .sort = 106};
  waitFor(repository.addFolder(folder));
  EXPECT_EQ(latest(repository.watchFolders("c1")), QList<DocumentFolder>{folder});
  const BusinessDocument stored = waitFor(repository.upload(pdf("a.pdf", "kontrata")));
  waitFor(repository.deleteFolder(folder));
  EXPECT_TRUE(latest(repository.watchFolders("c1")).isEmpty());
  // The stored row is unchanged: it still carries the key "kontrata", though no folder row has
  // that key now.
  EXPECT_EQ(latest(repository.watch("c1")), QList<BusinessDocument>{stored});
}

}  // namespace vt
