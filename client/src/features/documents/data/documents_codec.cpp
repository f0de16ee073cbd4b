/*
 * Turns documents and custom folders into stored rows and back. Writing names each column, even
 * where its value is null; reading goes through a row reader that takes a default for a missing
 * value or refuses the row. Whole numbers share one helper that checks their range before any
 * conversion.
 */
#include "features/documents/data/documents_codec.h"

#include <cmath>
#include <limits>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

// A number column cut towards zero; null is the fallback.
qint64 wholeOf(const RowReader& read, const char* key, qint64 fallback) {
  if (read.column(key).is_null()) return fallback;
  // Cuts the fraction off without rounding: 12.9 becomes 12 and -12.9 becomes -12.
  const double value = std::trunc(read.number(key));
  // Must come before the cast, since converting a NaN or a value too large for the integer type is
  // undefined. The bound lies below 2^53, so each whole number let through is held exactly by a
  // double.
  if (!std::isfinite(value) || std::fabs(value) > 9.0e15) read.refuse(key, "a whole number is out of range");
  return static_cast<qint64>(value);
}

}  // namespace

// The creation time is stored in UTC with milliseconds, so 14:00 at two hours ahead of UTC is
// written as 12:00; an invalid time is written as null.
Json BusinessDocumentCodec::toRow(const BusinessDocument& document) const {
  return Json{
      {"id", toJson(document.id)},
      {"company_id", toJson(document.companyId)},
      {"folder", toJson(document.folder)},
      {"name", toJson(document.name)},
      {"path", toJson(document.path)},
      {"size", document.size},
      {"mime", toJson(document.mime)},
      {"note", toJson(document.note)},
      {"linked_invoice_id", textOrNull(document.linkedInvoiceId)},
      {"uploaded_by", textOrNull(document.uploadedBy)},
      {"uploaded_by_name", toJson(document.uploadedByName)},
      {"created_at", document.createdAt.isValid()
                         ? Json(document.createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString())
                         : Json(nullptr)},
  };
}

// A document saved without a valid creation time does not come back the same: its null is replaced
// by the current moment, which differs from one reading to the next.
BusinessDocument BusinessDocumentCodec::fromRow(const Json& row) const {
  const RowReader read(row, "documents");
  return BusinessDocument{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .folder = read.textOr("folder", kOtherDocumentsFolder),
      .name = read.textOr("name"),
      .path = read.textOr("path"),
      .size = wholeOf(read, "size", 0),
      .mime = read.textOr("mime"),
      .note = read.textOr("note"),
      .linkedInvoiceId = read.optionalText("linked_invoice_id"),
      .uploadedBy = read.optionalText("uploaded_by"),
      .uploadedByName = read.textOr("uploaded_by_name"),
      .createdAt = storedTime(read, "created_at").value_or(QDateTime::currentDateTime()),
  };
}

Json DocumentFolderCodec::toRow(const DocumentFolder& folder) const {
  return Json{
      {"id", toJson(folder.id)},
      {"company_id", toJson(folder.companyId)},
      {"key", toJson(folder.key)},
      {"title", toJson(folder.title)},
      {"sort", folder.sort},
  };
}

DocumentFolder DocumentFolderCodec::fromRow(const Json& row) const {
  const RowReader read(row, "document_folders");
  const qint64 sort = wholeOf(read, "sort", 100);
  // The helper lets through far larger numbers than an int can hold: 3000000000 passes there and
  // is refused here, before the cast below could change its value.
  if (sort < std::numeric_limits<int>::min() || sort > std::numeric_limits<int>::max())
    read.refuse("sort", "a whole number is out of range");
  return DocumentFolder{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .key = read.textOr("key"),
      .title = read.textOr("title"),
      .sort = static_cast<int>(sort),
  };
}

}  // namespace vt
