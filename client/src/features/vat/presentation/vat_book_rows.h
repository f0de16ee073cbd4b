#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>
#include <vector>

#include "features/invoices/domain/invoice.h"

namespace vt {

// The previews of a month's two books as the rows of one list: each book a
// title row (its buttons are widgets set on it), then one row per invoice,
// or an empty row when it has none. A view draws only the rows in sight.
class VatBookRows : public QAbstractListModel {
  Q_OBJECT

 public:
  enum class Kind { title, invoice, empty };
  struct Row {
    Kind kind = Kind::title;
    bool purchase = false;
    // Into the book's invoices, for an invoice row.
    int index = -1;
    bool first = false;
    bool last = false;
  };

  explicit VatBookRows(QObject* parent = nullptr);

  void setBooks(QList<Invoice> sales, QList<Invoice> purchases);
  const Row& rowAt(int row) const { return rows_[static_cast<size_t>(row)]; }
  const Invoice& invoiceAt(int row) const;
  // The title row of the sales (false) or purchase book.
  int titleRow(bool purchase) const;
  // The height of the rows of each kind, and of all rows; a compact title
  // row stands its buttons below the title.
  static int heightOf(Kind kind, bool compact);
  int totalHeight(bool compact) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  // The display role gives an invoice row's number and partner.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QList<Invoice> sales_;
  QList<Invoice> purchases_;
  std::vector<Row> rows_;
};

// Draws the rows of a VatBookRows: invoice rows inside a card, the date and
// number in the figure font, the partner cut to the width left, then net,
// VAT and total; narrower than 560 only the total stays. An empty book's
// row shows the empty text in its card.
class VatBookRowLook : public QStyledItemDelegate {
  Q_OBJECT

 public:
  VatBookRowLook(const VatBookRows& model, QObject* parent = nullptr);

  void setEmptyText(const QString& text) { emptyText_ = text; }
  void setCompact(bool compact) { compact_ = compact; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const VatBookRows& model_;
  QString emptyText_;
  bool compact_ = false;
};

}  // namespace vt
