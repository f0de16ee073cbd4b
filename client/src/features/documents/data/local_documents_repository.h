#pragma once

#include <QHash>

#include "features/documents/data/documents_codec.h"
#include "features/documents/data/documents_repository.h"
#include "platform/data/local_entity_repository.h"

namespace vt {

// Rows and bytes in memory, starting empty; gone when the program ends.
class LocalDocumentsRepository : public DocumentsRepository {
 public:
  LocalDocumentsRepository();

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

  // The bytes held under `path` (tests).
  std::optional<QByteArray> bytesAt(const QString& path) const;

 private:
  LocalEntityRepository<BusinessDocument> documents_;
  LocalEntityRepository<DocumentFolder> folders_;
  QHash<QString, QByteArray> bytes_;
};

}  // namespace vt
