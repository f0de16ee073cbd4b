#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>

#include "features/documents/data/supabase_documents_repository.h"
#include "hosted_accounts.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

using Documents = QList<BusinessDocument>;

// The bytes behind a link, fetched as a browser would: no key, no session.
QByteArray fetch(const QUrl& url) {
  QNetworkAccessManager network;
  std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
  runEventsUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10));
  return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

Future<void> uploadInto(SupabaseDocumentsRepository& repository, DocumentUpload file,
                        std::optional<BusinessDocument>* stored) {
  Future<BusinessDocument> uploading = repository.upload(std::move(file));
  *stored = co_await uploading;
}

// A file uploaded by one member of the office reaches the list of another
// live, opens through a signed link and downloads byte for byte; deleting it
// there removes it here; another firm sees nothing.
TEST(DocumentsRoad, AFileUploadedInOneClientReachesTheOtherAndGoesWithItsBytes) {
  const auto& shared = accounts();
  auto clientA = signedIn(shared.ownerA);
  QTemporaryDir sessionFolder;
  auto clientB = std::make_shared<HostedClient>(serverUrl(), serverKey(), sessionFolder.filePath("session.json"));
  waitFor(clientB->signInWithPassword(q(shared.colleagueA.email), q(shared.colleagueA.password)));
  auto stranger = signedIn(shared.ownerB);
  const QString company = newCompany(*clientA, shared.ownerA.firmId);
  SupabaseDocumentsRepository here(clientA, [clientA]() -> std::optional<QString> {
    if (!clientA->currentSession()) return std::nullopt;
    return clientA->currentSession()->user.id;
  });
  SupabaseDocumentsRepository there(clientB);
  SupabaseDocumentsRepository elsewhere(stranger);

  StreamRecorder<Documents> lists;
  const Subscription subscription = lists.listenTo(there.watch(company));
  ASSERT_TRUE(runEventsUntil([&] { return !lists.values.empty(); }));
  const auto latest = [&] { return lists.values.empty() ? Documents() : lists.values.back(); };

  QByteArray bytes("%PDF-1.7\n");
  for (int i = 0; i < 256; ++i) bytes.append(char(i));
  std::optional<BusinessDocument> stored;
  ASSERT_TRUE(writeUntilHeard(
      [&]() -> Future<void> {
        if (stored) return here.update(*stored);
        return uploadInto(here,
                          {.bytes = bytes,
                           .companyId = company,
                           .folder = "blerje",
                           .name = QStringLiteral("Faturë 1.pdf"),
                           .mime = "application/pdf",
                           .uploadedByName = "Arta"},
                          &stored);
      },
      [&] { return stored && latest().contains(*stored); }));
  EXPECT_EQ(stored->uploadedBy, q(shared.ownerA.userId)) << "the signed-in user uploads by default";

  EXPECT_EQ(fetch(waitFor(there.openUrl(*stored))), bytes);
  EXPECT_EQ(waitFor(there.download(*stored)), bytes);
  EXPECT_THROW(waitFor(elsewhere.download(*stored)), RestError);
  EXPECT_THROW(waitFor(elsewhere.openUrl(*stored)), RestError);
  EXPECT_TRUE(waitFor(firstValue(elsewhere.watch(company))).isEmpty());
  EXPECT_THROW(waitFor(elsewhere.remove(*stored)), RestError);

  waitFor(there.remove(*stored));
  StreamRecorder<Documents> mine;
  const Subscription mineSubscription = mine.listenTo(here.watch(company));
  EXPECT_TRUE(runEventsUntil([&] { return !mine.values.empty() && mine.values.back().isEmpty(); }, liveListDeadline));
  EXPECT_THROW(waitFor(here.download(*stored)), RestError) << "the bytes went with the row";
}

}  // namespace
}  // namespace vt::test
