#pragma once

#include "features/books/domain/atk_book.h"
#include "features/declarations/domain/declaration.h"
#include "features/firm/domain/period_closing.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "declarations". "id", "company_id", "type" and "period" are required
// texts; a type code that names no form reads as TV, a status that names none
// makes the row unreadable. "boxes" keeps the key order the row delivers.
class DeclarationCodec : public EntityCodec<Declaration> {
 public:
  QString table() const override { return QStringLiteral("declarations"); }
  QString id(const Declaration& declaration) const override { return declaration.id; }
  QString companyId(const Declaration& declaration) const override { return declaration.companyId; }
  Json toRow(const Declaration& declaration) const override;
  Declaration fromRow(const Json& row) const override;
};

// Table "atk_books". "id", "company_id" and "period" are required texts;
// "rows" must be an array of arrays of texts, numbers and nulls. Made
// without rows, it reads a row's other columns and leaves "rows" unread: the
// shape of the books list, whose reads select `listColumns`.
class AtkBookCodec : public EntityCodec<AtkBook> {
 public:
  explicit AtkBookCodec(bool withRows = true) : withRows_(withRows) {}
  // Every column but "rows".
  static QString listColumns();
  QString table() const override { return QStringLiteral("atk_books"); }
  QString id(const AtkBook& book) const override { return book.id; }
  QString companyId(const AtkBook& book) const override { return book.companyId; }
  Json toRow(const AtkBook& book) const override;
  AtkBook fromRow(const Json& row) const override;

 private:
  bool withRows_;
};

// Table "period_closings". A null "stage" is a closing without one.
class PeriodClosingCodec : public EntityCodec<PeriodClosing> {
 public:
  QString table() const override { return QStringLiteral("period_closings"); }
  QString id(const PeriodClosing& closing) const override { return closing.id; }
  QString companyId(const PeriodClosing& closing) const override { return closing.companyId; }
  Json toRow(const PeriodClosing& closing) const override;
  PeriodClosing fromRow(const Json& row) const override;
};

}  // namespace vt
