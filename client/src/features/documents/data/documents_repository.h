#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "features/documents/domain/document.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// What an upload stores: the file's bytes and name, where and by whom.
struct DocumentUpload {
  QByteArray bytes;
  QString companyId;
  QString folder;
  QString name;
  QString mime;
  // None: the hosted repository takes the user signed in to the backend.
  std::optional<QString> uploadedBy;
  QString uploadedByName;
  // Told the bytes sent and the bytes to send while the upload runs.
  std::function<void(qint64 sent, qint64 total)> progress{};
};

// A company's documents and custom folders: the rows of "documents" and
// "document_folders", and each file's bytes (the storage bucket "documents",
// or memory on the local backend). Failures rise to the caller.
class DocumentsRepository {
 public:
  virtual ~DocumentsRepository() = default;
  // The company's documents, anew after every change.
  virtual Stream<QList<BusinessDocument>> watch(const QString& companyId) = 0;
  // The company's custom folders (the built-in ones are never stored).
  virtual Stream<QList<DocumentFolder>> watchFolders(const QString& companyId) = 0;
  // Stores the bytes under a new path, then the row; a refused row leaves no
  // bytes behind. Throws DocumentNameTooLong before anything is sent for a
  // name that cannot be made a storage name.
  virtual Future<BusinessDocument> upload(DocumentUpload file) = 0;
  // Writes the row (folder, name, note); the bytes stay where they are.
  virtual Future<void> update(const BusinessDocument& document) = 0;
  // Deletes the row and the bytes together: both go, or, when either fails,
  // both stay and the failure rises.
  virtual Future<void> remove(const BusinessDocument& document) = 0;
  virtual Future<void> addFolder(const DocumentFolder& folder) = 0;
  // Deletes the folder's row; its documents keep its key.
  virtual Future<void> deleteFolder(const DocumentFolder& folder) = 0;
  // An address that opens the file: a signed link valid for an hour, or a
  // "data:" address of the bytes held in memory.
  virtual Future<QUrl> openUrl(const BusinessDocument& document) = 0;
  // The file's bytes (none held in memory: empty).
  virtual Future<QByteArray> download(const BusinessDocument& document) = 0;
  virtual void dispose() = 0;
};

// The bucket the files live in and how long an opening link lasts.
inline const QString kDocumentsBucket = QStringLiteral("documents");
inline constexpr int kDocumentLinkSeconds = 3600;
// The largest file the store takes (the bucket's limit on the server).
inline constexpr qint64 kLargestDocumentBytes = 20 * 1024 * 1024;

// Hosted or in memory (starting empty), by the backend; kept alive.
extern const Provider<std::shared_ptr<DocumentsRepository>> documentsRepositoryProvider;
// The selected company's documents; one empty list without a company.
extern const StreamProvider<QList<BusinessDocument>> documentsStreamProvider;
// The selected company's custom folders; one empty list without a company.
extern const StreamProvider<QList<DocumentFolder>> documentFoldersStreamProvider;

}  // namespace vt
