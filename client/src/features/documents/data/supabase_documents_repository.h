#pragma once

#include "features/documents/data/documents_codec.h"
#include "features/documents/data/documents_repository.h"
#include "platform/data/hosted_data.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// Rows through the entity repositories, bytes in the bucket "documents". A
// document and its bytes are deleted by the server's "document_delete" in
// one transaction.
class SupabaseDocumentsRepository : public DocumentsRepository {
 public:
  // `signedInUser`: the identifier of the user signed in to the backend, the
  // uploader of a file uploaded without one.
  SupabaseDocumentsRepository(std::shared_ptr<HostedData> client,
                              std::function<std::optional<QString>()> signedInUser = {});

  Stream<QList<BusinessDocument>> watch(const QString& companyId) override;
  Stream<QList<DocumentFolder>> watchFolders(const QString& companyId) override;
  Future<BusinessDocument> upload(DocumentUpload file) override;
  Future<void> update(const BusinessDocument& document) override;
  Future<void> remove(const BusinessDocument& document) override;
  Future<void> addFolder(const DocumentFolder& folder) override;
  Future<void> deleteFolder(const DocumentFolder& folder) override;
  Future<QUrl> openUrl(const BusinessDocument& document) override;
  Future<QByteArray> download(const BusinessDocument& document) override;
  void dispose() override;

 private:
  std::shared_ptr<HostedData> client_;
  std::function<std::optional<QString>()> signedInUser_;
  StreamController<RefreshEvent> documentChanges_;
  SupabaseEntityRepository<BusinessDocument> documents_;
  SupabaseEntityRepository<DocumentFolder> folders_;
};

}  // namespace vt
