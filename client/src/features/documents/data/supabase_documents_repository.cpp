#include "features/documents/data/supabase_documents_repository.h"

#include "platform/utils/id.h"

namespace vt {

SupabaseDocumentsRepository::SupabaseDocumentsRepository(std::shared_ptr<HostedData> client,
                                                         std::function<std::optional<QString>()> signedInUser)
    : client_(client),
      signedInUser_(std::move(signedInUser)),
      documentChanges_(StreamControllerOptions{.broadcast = true}),
      documents_(client, std::make_shared<BusinessDocumentCodec>(), documentChanges_),
      folders_(client, std::make_shared<DocumentFolderCodec>(), StreamController<RefreshEvent>(StreamControllerOptions{.broadcast = true})) {}

Stream<QList<BusinessDocument>> SupabaseDocumentsRepository::watch(const QString& companyId) {
  return documents_.watch(companyId);
}

Stream<QList<DocumentFolder>> SupabaseDocumentsRepository::watchFolders(const QString& companyId) {
  return folders_.watch(companyId);
}

Future<BusinessDocument> SupabaseDocumentsRepository::upload(DocumentUpload file) {
  const QString id = newId();
  const QString path = documentPath(file.companyId, file.folder, id, file.name);
  const StorageUpload how{.contentType = file.mime.isEmpty() ? QStringLiteral("application/octet-stream") : file.mime,
                          .replace = false,
                          .cacheSeconds = 3600,
                          .progress = std::move(file.progress)};
  Future<void> storing = client_->uploadObject(kDocumentsBucket, path, file.bytes, how);
  co_await storing;
  std::optional<QString> uploader = file.uploadedBy;
  if (!uploader && signedInUser_) uploader = signedInUser_();
  const BusinessDocument document{.id = id,
                                  .companyId = file.companyId,
                                  .folder = file.folder,
                                  .name = file.name,
                                  .path = path,
                                  .size = file.bytes.size(),
                                  .mime = file.mime,
                                  .uploadedBy = uploader,
                                  .uploadedByName = file.uploadedByName,
                                  .createdAt = QDateTime::currentDateTime()};
  std::exception_ptr refused;
  try {
    Future<void> writing = documents_.upsert(document);
    co_await writing;
  } catch (...) {
    refused = std::current_exception();
  }
  if (refused) {
    // The bytes go again so that nothing is left without a row; the row's
    // refusal is what the caller hears.
    try {
      Future<void> removing = client_->removeObjects(kDocumentsBucket, {path});
      co_await removing;
    } catch (...) {
    }
    std::rethrow_exception(refused);
  }
  co_return document;
}

Future<void> SupabaseDocumentsRepository::update(const BusinessDocument& document) {
  return documents_.upsert(document);
}

Future<void> SupabaseDocumentsRepository::remove(const BusinessDocument& document) {
  Future<Json> deleting = client_->rpc(QStringLiteral("document_delete"), Json{{"p_id", document.id.toStdString()}});
  co_await deleting;
  if (!documentChanges_.isClosed()) documentChanges_.add({});
}

Future<void> SupabaseDocumentsRepository::addFolder(const DocumentFolder& folder) { return folders_.upsert(folder); }

Future<void> SupabaseDocumentsRepository::deleteFolder(const DocumentFolder& folder) {
  return folders_.remove(folder.id);
}

Future<QUrl> SupabaseDocumentsRepository::openUrl(const BusinessDocument& document) {
  Future<QString> signing = client_->signedUrl(kDocumentsBucket, document.path, kDocumentLinkSeconds);
  const QString link = co_await signing;
  co_return QUrl(link);
}

Future<QByteArray> SupabaseDocumentsRepository::download(const BusinessDocument& document) {
  return client_->downloadObject(kDocumentsBucket, document.path);
}

void SupabaseDocumentsRepository::dispose() {
  documents_.dispose();
  folders_.dispose();
}

}  // namespace vt
