#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vt {

// One stored file of one company. Its bytes stay under `path`, chosen at
// upload: renaming or moving the document never moves them.
struct BusinessDocument {
  QString id;
  QString companyId;
  QString folder = QStringLiteral("tjera");
  QString name;
  QString path;
  qint64 size = 0;
  QString mime;
  QString note;
  std::optional<QString> linkedInvoiceId;
  std::optional<QString> uploadedBy;
  QString uploadedByName;
  QDateTime createdAt;

  // A copy with any of the three fields a user may change replaced.
  BusinessDocument copyWith(std::optional<QString> folder, std::optional<QString> name = std::nullopt,
                            std::optional<QString> note = std::nullopt) const;
  // The name's text after its last ".", in lower case; empty without one.
  QString extension() const;

  bool operator==(const BusinessDocument&) const = default;
};

// A folder of a company's documents: one of the six built in (never stored,
// empty `id`) or one the company made.
struct DocumentFolder {
  QString id;
  QString companyId;
  QString key;
  QString title;
  int sort = 100;

  // One of the built-in folders' keys.
  bool isDefault() const;

  // The built-in folders in their order, their Albanian titles.
  static const QList<DocumentFolder>& builtIn();
  // The built-in folders, then the custom ones by sort and then title; a
  // custom folder with a built-in key is left out.
  static QList<DocumentFolder> all(const QList<DocumentFolder>& custom);
  // The key of a folder titled so: lower case, "ë" and "ç" plain, a-z and
  // digits kept, spaces, "-" and "_" as one "-"; "dosje" when nothing is left.
  static QString keyFrom(const QString& title);

  bool operator==(const DocumentFolder&) const = default;
};

// The catch-all folder: where a row without a folder and the documents of a
// deleted folder are listed.
inline const QString kOtherDocumentsFolder = QStringLiteral("tjera");

// Thrown by documentFileName for a name whose extension alone is longer than
// the longest stored name.
class DocumentNameTooLong : public std::range_error {
 public:
  DocumentNameTooLong() : std::range_error("the file's extension is longer than 120 characters") {}
};

// The longest file name a document's storage path ends with.
inline constexpr int kLongestDocumentFileName = 120;

// The name a document's bytes are stored under: ASCII letters, digits, ".",
// "_" and "-" ("ë", "ç" plain, spaces as "_"), no leading dots, at most 120
// characters with the extension kept; "file" when nothing is left. Throws
// DocumentNameTooLong when the extension alone is too long to keep.
QString documentFileName(const QString& name);

// "<company>/<folder>/<document>-<documentFileName(name)>".
QString documentPath(const QString& companyId, const QString& folderKey, const QString& documentId,
                     const QString& name);

// The MIME type of a file name, from its extension.
QString mimeOfName(const QString& name);

// "512 B", "2 KB", "1.5 MB", "250 MB", "1.0 GB" (1 KB = 1024 bytes).
QString formatFileSize(qint64 bytes);

}  // namespace vt
