/*
 * Picks the document store that fits the backend and feeds two streams from it, one of documents
 * and one of custom folders. Both streams look up the selected company first and the repository
 * second.
 */
#include "features/documents/data/documents_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/documents/data/local_documents_repository.h"
#include "features/documents/data/supabase_documents_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<DocumentsRepository>> documentsRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<DocumentsRepository> {
      std::shared_ptr<DocumentsRepository> repository;
      if (ref.watch(backendProvider) == Backend::local) {
        repository = std::make_shared<LocalDocumentsRepository>();
      } else {
        std::shared_ptr<HostedClient> client = ref.watch(supabaseClientProvider);
        // The callback keeps only a weak pointer, so it does not by itself keep the client alive.
        std::weak_ptr<HostedClient> weak = client;
        repository = std::make_shared<SupabaseDocumentsRepository>(client, [weak]() -> std::optional<QString> {
          // Holds the client for the length of the call. A client already gone and a client
          // without a session give the same answer: no user.
          const auto held = weak.lock();
          if (!held || !held->currentSession()) return std::nullopt;
          return held->currentSession()->user.id;
        });
      }
      // Registered after the choice, so it covers either repository. The callback owns a share of
      // it, which keeps the object alive until it has been disposed of.
      ref.onDispose([repository] { repository->dispose(); });
      return repository;
    },
    {.name = "documentsRepositoryProvider", .keepAlive = true});

const StreamProvider<QList<BusinessDocument>> documentsStreamProvider(
    [](Ref& ref) -> Stream<QList<BusinessDocument>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Returns before the repository is looked up, so an empty selection asks nothing of the
      // store.
      if (!companyId) return Stream<QList<BusinessDocument>>::value({});
      return ref.watch(documentsRepositoryProvider)->watch(*companyId);
    },
    {.name = "documentsStreamProvider", .keepAlive = true});

const StreamProvider<QList<DocumentFolder>> documentFoldersStreamProvider(
    [](Ref& ref) -> Stream<QList<DocumentFolder>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // As with the documents, the company must be checked before it is dereferenced below.
      if (!companyId) return Stream<QList<DocumentFolder>>::value({});
      return ref.watch(documentsRepositoryProvider)->watchFolders(*companyId);
    },
    {.name = "documentFoldersStreamProvider", .keepAlive = true});

}  // namespace vt
