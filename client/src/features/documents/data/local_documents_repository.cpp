#include "features/documents/data/local_documents_repository.h"

#include <tuple>

#include "platform/utils/id.h"

namespace vt {

LocalDocumentsRepository::LocalDocumentsRepository()
    : documents_(std::make_shared<BusinessDocumentCodec>()), folders_(std::make_shared<DocumentFolderCodec>()) {}

Stream<QList<BusinessDocument>> LocalDocumentsRepository::watch(const QString& companyId) {
  return documents_.watch(companyId);
}

Stream<QList<DocumentFolder>> LocalDocumentsRepository::watchFolders(const QString& companyId) {
  return folders_.watch(companyId);
}

Future<BusinessDocument> LocalDocumentsRepository::upload(DocumentUpload file) {
  try {
    const QString id = newId();
    const BusinessDocument document{.id = id,
                                    .companyId = file.companyId,
                                    .folder = file.folder,
                                    .name = file.name,
                                    .path = documentPath(file.companyId, file.folder, id, file.name),
                                    .size = file.bytes.size(),
                                    .mime = file.mime,
                                    .uploadedBy = file.uploadedBy,
                                    .uploadedByName = file.uploadedByName,
                                    .createdAt = QDateTime::currentDateTime()};
    if (file.progress) file.progress(file.bytes.size(), file.bytes.size());
    bytes_.insert(document.path, file.bytes);
    std::ignore = documents_.upsert(document);
    return Future<BusinessDocument>::value(document);
  } catch (...) {
    return Future<BusinessDocument>::error(std::current_exception());
  }
}

Future<void> LocalDocumentsRepository::update(const BusinessDocument& document) { return documents_.upsert(document); }

Future<void> LocalDocumentsRepository::remove(const BusinessDocument& document) {
  bytes_.remove(document.path);
  return documents_.remove(document.id);
}

Future<void> LocalDocumentsRepository::addFolder(const DocumentFolder& folder) { return folders_.upsert(folder); }

Future<void> LocalDocumentsRepository::deleteFolder(const DocumentFolder& folder) { return folders_.remove(folder.id); }

Future<QUrl> LocalDocumentsRepository::openUrl(const BusinessDocument& document) {
  const QString mime = document.mime.isEmpty() ? QStringLiteral("application/octet-stream") : document.mime;
  const QByteArray payload = bytes_.value(document.path).toBase64();
  return Future<QUrl>::value(QUrl(QStringLiteral("data:") + mime + QStringLiteral(";base64,") +
                                  QString::fromLatin1(payload)));
}

Future<QByteArray> LocalDocumentsRepository::download(const BusinessDocument& document) {
  return Future<QByteArray>::value(bytes_.value(document.path));
}

void LocalDocumentsRepository::dispose() {
  documents_.dispose();
  folders_.dispose();
}

std::optional<QByteArray> LocalDocumentsRepository::bytesAt(const QString& path) const {
  const auto found = bytes_.constFind(path);
  if (found == bytes_.constEnd()) return std::nullopt;
  return *found;
}

}  // namespace vt
