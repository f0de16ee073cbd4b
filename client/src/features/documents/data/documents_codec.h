#pragma once

#include "features/documents/domain/document.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "documents". Every column is written; a row read without one takes
// its default ("tjera", 0, empty texts, the moment of reading for
// "created_at"). A row without "id" or "company_id" as text can't be read.
class BusinessDocumentCodec : public EntityCodec<BusinessDocument> {
 public:
  QString table() const override { return QStringLiteral("documents"); }
  QString id(const BusinessDocument& document) const override { return document.id; }
  QString companyId(const BusinessDocument& document) const override { return document.companyId; }
  Json toRow(const BusinessDocument& document) const override;
  BusinessDocument fromRow(const Json& row) const override;
};

// Table "document_folders": the custom folders only; a missing "sort" reads
// as 100.
class DocumentFolderCodec : public EntityCodec<DocumentFolder> {
 public:
  QString table() const override { return QStringLiteral("document_folders"); }
  QString id(const DocumentFolder& folder) const override { return folder.id; }
  QString companyId(const DocumentFolder& folder) const override { return folder.companyId; }
  Json toRow(const DocumentFolder& folder) const override;
  DocumentFolder fromRow(const Json& row) const override;
};

}  // namespace vt
