/*
 * Translates declarations, tax-office books and month-end closings between their domain structs
 * and JSON table rows. On the way out, each toRow builds a complete row and fills in a missing
 * creation or update time. On the way back, each fromRow wraps the row in a RowReader made with
 * the table's name, pulls columns through the small helpers below, and refuses a value it cannot
 * represent. The code after a refusal dereferences optionals freely, so it counts on `refuse` not
 * returning.
 */
#include "features/firm/data/firm_codecs.h"

#include <cmath>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {
namespace {

// A record without a time of its own is stamped when it is written.
Json stampOf(const std::optional<QDateTime>& moment) {
  // The stamp goes into the row only, not into the record, so writing the same unstamped record
  // twice can store two different times.
  return isoOf(moment ? *moment : QDateTime::currentDateTimeUtc());
}

QString text(const RowReader& read, const char* key, const QString& fallback = {}) {
  return read.optionalText(key).value_or(fallback);
}

// A failed conversion becomes a refusal that names the column. Finiteness is tested separately,
// because a conversion can succeed and still yield NaN or infinity, which would then spread
// through every sum it enters.
double amountOf(const RowReader& read, const char* key, const Json& value) {
  double number = 0;
  try {
    number = numOf(value);
  } catch (const std::invalid_argument& error) {
    read.refuse(key, error.what());
  }
  if (!std::isfinite(number)) read.refuse(key, "not a finite amount");
  return number;
}

double amount(const RowReader& read, const char* key) { return amountOf(read, key, read.column(key)); }

// A box stored before boxes had to be numbers: a text that holds a number
// reads as it, anything else (a list, an object, another text) as 0.
double boxOf(const RowReader& read, const Json& value) {
  if (value.is_null() || value.is_number()) return amountOf(read, "boxes", value);
  bool isNumber = false;
  const double number = value.is_string() ? textOf(value).toDouble(&isNumber) : 0;
  return isNumber && std::isfinite(number) ? number : 0;
}

// A cell holding neither a text nor a number is written as null, which AtkBookCodec::fromRow turns
// back into a default BookCell, so empty cells keep their position in the row.
Json cellOf(const BookCell& cell) {
  if (const auto* text = std::get_if<QString>(&cell)) return toJson(*text);
  if (const auto* number = std::get_if<double>(&cell)) return *number;
  return nullptr;
}

}  // namespace

Json DeclarationCodec::toRow(const Declaration& d) const {
  Json boxes = Json::object();
  // Labels become object keys, so if a label occurs twice in the list only its last value is
  // stored.
  for (const auto& [label, value] : d.boxes) boxes[label.toStdString()] = value;
  return Json{
      {"id", toJson(d.id)},
      {"company_id", toJson(d.companyId)},
      {"company_name", toJson(d.companyName)},
      {"type", toJson(codeOf(d.type))},
      {"period", toJson(d.period)},
      {"boxes", boxes},
      {"total", d.total},
      {"status", toJson(toName(d.status))},
      {"note", toJson(d.note)},
      {"created_at", stampOf(d.createdAt)},
      {"submitted_at", isoOf(d.submittedAt)},
  };
}

Declaration DeclarationCodec::fromRow(const Json& row) const {
  const RowReader read(row, "declarations");
  Declaration d{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .companyName = text(read, "company_name"),
      .type = fromCode(read.requiredText("type")).value_or(DeclarationType::tv),
      .period = read.requiredText("period"),
  };
  const Json& boxes = read.column("boxes");
  if (!boxes.is_null()) {
    if (!boxes.is_object()) read.refuse("boxes", "expected an object, got " + boxes.dump());
    for (const auto& [label, value] : boxes.items())
      d.boxes.append({QString::fromStdString(label), boxOf(read, value)});
  }
  d.total = amount(read, "total");
  // A row without a status keeps the default of Declaration; only a status that is present but
  // unknown is refused.
  if (const std::optional<QString> status = read.optionalText("status")) {
    const std::optional<DeclarationStatus> known = declarationStatusFromName(*status);
    if (!known) read.refuse("status", "no status is named " + status->toStdString());
    d.status = *known;
  }
  d.note = text(read, "note");
  d.createdAt = storedTime(read, "created_at");
  d.submittedAt = storedTime(read, "submitted_at");
  return d;
}

Json AtkBookCodec::toRow(const AtkBook& b) const {
  Json rows = Json::array();
  for (const BookRow& bookRow : b.rows) {
    Json cells = Json::array();
    for (const BookCell& cell : bookRow) cells.push_back(cellOf(cell));
    rows.push_back(std::move(cells));
  }
  return Json{
      {"id", toJson(b.id)},
      {"company_id", toJson(b.companyId)},
      {"company_name", toJson(b.companyName)},
      {"kind", toJson(toName(b.kind))},
      {"period", toJson(b.period)},
      {"rows", std::move(rows)},
      {"rows_count", b.rowsCount},
      {"total", b.total},
      {"source", toJson(b.source)},
      {"vat", b.vat},
      {"created_at", stampOf(b.createdAt)},
  };
}

// Must stay in step with fromRow, which reads each of these columns for list rows too: a column
// added there has to be added here, or the lists will not select it.
QString AtkBookCodec::listColumns() {
  return QStringLiteral("id,company_id,company_name,kind,period,rows_count,total,source,vat,created_at");
}

AtkBook AtkBookCodec::fromRow(const Json& row) const {
  const RowReader read(row, "atk_books");
  AtkBook b{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .companyName = text(read, "company_name"),
  };
  if (const std::optional<QString> kind = read.optionalText("kind")) {
    const std::optional<BookKind> known = bookKindFromName(*kind);
    if (!known) read.refuse("kind", "no book kind is named " + kind->toStdString());
    b.kind = *known;
  }
  b.period = read.requiredText("period");
  // A default Json is null, so a codec made without rows skips the block below and does not ask
  // for a column its query left out.
  static const Json none;
  const Json& rows = withRows_ ? read.column("rows") : none;
  if (!rows.is_null()) {
    if (!rows.is_array()) read.refuse("rows", "expected an array, got " + rows.dump());
    for (const Json& cells : rows) {
      if (!cells.is_array()) read.refuse("rows", "expected every row to be an array, got " + cells.dump());
      BookRow bookRow;
      for (const Json& cell : cells) {
        // Whole numbers are read as doubles as well, so a stored 3 comes back as 3.0. Booleans,
        // objects and nested arrays refuse the entire book rather than lose a cell.
        if (cell.is_null())
          bookRow << BookCell{};
        else if (cell.is_string())
          bookRow << BookCell{textOf(cell)};
        else if (cell.is_number())
          bookRow << BookCell{cell.get<double>()};
        else
          read.refuse("rows", "expected a text, number or null cell, got " + cell.dump());
      }
      b.rows << bookRow;
    }
  }
  // The count comes from its own column, not from b.rows, so it is also right for a book read
  // without rows. Any fraction is cut off first: 12.9 becomes 12. The range is checked before the
  // cast because converting a double that does not fit an int is undefined behaviour.
  const double count = std::trunc(amount(read, "rows_count"));
  if (!(count >= -2147483648.0 && count <= 2147483647.0)) read.refuse("rows_count", "out of range");
  b.rowsCount = static_cast<int>(count);
  b.total = amount(read, "total");
  b.source = text(read, "source", QStringLiteral("registered"));
  b.vat = read.flag("vat", true);
  b.createdAt = storedTime(read, "created_at");
  return b;
}

Json PeriodClosingCodec::toRow(const PeriodClosing& c) const {
  return Json{
      {"id", toJson(c.id)},
      {"company_id", toJson(c.companyId)},
      {"period", toJson(c.period)},
      {"stage", c.stage ? toJson(toName(*c.stage)) : Json(nullptr)},
      {"books_done", c.booksDone},
      {"vat_done", c.vatDone},
      {"payroll_done", c.payrollDone},
      {"submitted_done", c.submittedDone},
      {"note", toJson(c.note)},
      {"updated_at", stampOf(c.updatedAt)},
  };
}

PeriodClosing PeriodClosingCodec::fromRow(const Json& row) const {
  const RowReader read(row, "period_closings");
  PeriodClosing c{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .period = read.requiredText("period"),
  };
  if (const std::optional<QString> stage = read.optionalText("stage")) {
    // An unknown stage is refused instead of being read as none, because ClosingBoard::build would
    // take none as leave to derive a stage itself.
    c.stage = closingStageFromName(*stage);
    if (!c.stage) read.refuse("stage", "no closing stage is named " + stage->toStdString());
  }
  c.booksDone = read.flag("books_done", false);
  c.vatDone = read.flag("vat_done", false);
  c.payrollDone = read.flag("payroll_done", false);
  c.submittedDone = read.flag("submitted_done", false);
  c.note = text(read, "note");
  c.updatedAt = storedTime(read, "updated_at");
  return c;
}

}  // namespace vt
